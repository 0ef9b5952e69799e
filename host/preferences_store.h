#pragma once

#include <nlohmann/json.hpp>

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace vemra {

inline constexpr std::size_t kPreferencesFileLimit = 262'144;
inline constexpr const char* kSettingsFileName = "settings.json";
// Earlier builds kept their files in a sibling folder named with this suffix.
inline constexpr const char* kLegacyFolderSuffix = "-legacy";

// No file; a JSON object; or an error text.
struct NoFile {};
using StoredJson = std::variant<NoFile, nlohmann::json, std::string>;

StoredJson read_preferences_file(const std::filesystem::path& path);
// Falls back to the legacy sibling folder when the file is absent and its
// folder is the application's own.
StoredJson load_preferences(const std::filesystem::path& path, const std::string& application_id);
// Replaces the file with the object, pretty-printed with sorted keys.
std::optional<std::string> write_preferences_file(const std::filesystem::path& path,
                                                  const nlohmann::json& value);

std::expected<nlohmann::json, std::string> preferences_read(const std::filesystem::path& config_dir,
                                                            const std::string& application_id);
std::expected<nlohmann::json, std::string> preferences_write(
    const std::filesystem::path& config_dir, const nlohmann::json& settings);

}  // namespace vemra
