#pragma once

#include <nlohmann/json.hpp>

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "host/preferences_store.h"

namespace vemra {

// A settings file that could not be read when the program started. The page
// says so at start; the first settings change then keeps the file under
// `kept_as` (named in that notice) instead of replacing it. Without
// `kept_as` (the file could not even be opened) changes are refused.
struct UnreadableSettings {
  std::filesystem::path folder;  // where the settings are written
  std::filesystem::path file;
  Unreadable why;
  std::optional<std::filesystem::path> kept_as;
};

// What start-up finds in the configuration folder: nothing when the settings
// read or there are none.
std::optional<UnreadableSettings> find_unreadable_settings(const std::filesystem::path& config_dir,
                                                           const std::string& application_id);

// What the page is told at start: {cause, detail, line, column, file, folder, keptAs}.
nlohmann::json unreadable_settings_notice(const UnreadableSettings& settings);

// The stored object, or null when there is none or the file was reported
// unreadable at start and will be kept aside at the next change.
std::expected<nlohmann::json, std::string> preferences_read(
    const std::filesystem::path& config_dir, const std::string& application_id,
    const std::optional<UnreadableSettings>& reported);

// Replaces the settings. A file that does not read is only ever moved to the
// name it was reported with at start, never overwritten; after a write the
// report is settled.
std::expected<nlohmann::json, std::string> preferences_write(
    const std::filesystem::path& config_dir, const nlohmann::json& settings,
    std::optional<UnreadableSettings>& reported);

}  // namespace vemra
