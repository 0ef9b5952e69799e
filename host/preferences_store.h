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
inline constexpr const char* kSettingsTooLarge = "The settings are too large.";

// Why a stored file could not be read.
enum class UnreadableCause {
  System,
  NotRegularFile,
  TooLarge,
  NotUtf8,
  NotJson,
  TooDeep,
  NotObject
};

struct Unreadable {
  UnreadableCause cause = UnreadableCause::System;
  std::string text;  // the reader's English words, always UTF-8
  // Where JSON text goes wrong (NotJson), counted from 1; the column in characters.
  std::size_t line = 0;
  std::size_t column = 0;
};

// No file; a JSON object; or why it could not be read.
struct NoFile {};
using StoredJson = std::variant<NoFile, nlohmann::json, Unreadable>;

StoredJson read_preferences_file(const std::filesystem::path& path);

// What was read, and from which file.
struct LoadedPreferences {
  StoredJson stored;
  std::filesystem::path file;
};
// Falls back to the legacy sibling folder when the file is absent and its
// folder is the application's own.
LoadedPreferences load_preferences_from(const std::filesystem::path& path,
                                        const std::string& application_id);
inline StoredJson load_preferences(const std::filesystem::path& path,
                                   const std::string& application_id) {
  return load_preferences_from(path, application_id).stored;
}
// The object's text: pretty-printed with sorted keys, or without white space
// when only that fits the limit.
std::expected<std::string, std::string> preferences_text(const nlohmann::json& value);
// Replaces the file with the text, creating its folder.
std::optional<std::string> write_preferences_text(const std::filesystem::path& path,
                                                  const std::string& text);
// Replaces the file with the object's text.
std::optional<std::string> write_preferences_file(const std::filesystem::path& path,
                                                  const nlohmann::json& value);

}  // namespace vemra
