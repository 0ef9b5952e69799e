/*
 * Keeps a settings file that does not read from being overwritten. At start,
 * find_unreadable_settings records what is wrong and, where it can, a name to keep the file under;
 * later reads and writes are given that record. While it applies, reads answer null instead of an
 * error, and the first write moves the file to the recorded name before writing a new one. The
 * caller holds the record between calls, and a successful write clears it.
 */
#include "host/settings_file.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <system_error>

#include "host/os_error.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAsideStem = "settings.unreadable";
constexpr int kAsideNames = 100;
constexpr const char* kNotReplaced = "The settings file could not be read, so it is not replaced: ";

// These strings go out as the notice's `cause`. The final return serves a value outside the
// enumerators.
const char* cause_name(UnreadableCause cause) {
  switch (cause) {
    case UnreadableCause::System:
      return "system";
    case UnreadableCause::NotRegularFile:
      return "not-a-file";
    case UnreadableCause::TooLarge:
      return "too-large";
    case UnreadableCause::NotUtf8:
      return "not-utf8";
    case UnreadableCause::NotJson:
      return "not-json";
    case UnreadableCause::TooDeep:
      return "too-deep";
    case UnreadableCause::NotObject:
      return "not-an-object";
  }
  return "system";
}

// The first name beside `file` that nothing has: settings.unreadable.json,
// then settings.unreadable-2.json and on.
std::optional<fs::path> free_name_beside(const fs::path& file) {
  for (int number = 1; number <= kAsideNames; ++number) {
    // Number 1 has no suffix; the last name tried is "settings.unreadable-100.json".
    const auto name = std::string(kAsideStem) +
                      (number == 1 ? std::string() : "-" + std::to_string(number)) + ".json";
    const auto candidate = file.parent_path() / name;
    std::error_code error;
    // Looks at the name itself, so a dangling link also counts as taken. An error other than
    // absence gives up, as it leaves unknown whether the name is free.
    const auto status = fs::symlink_status(candidate, error);
    if (error && error != std::errc::no_such_file_or_directory) return std::nullopt;
    if (!fs::exists(status)) return candidate;
  }
  return std::nullopt;
}

// Moves the file to a name that must still be free.
std::optional<std::string> move_aside(const fs::path& from, const fs::path& to) {
  // The name was picked at start and may have been taken since; RENAME_NOREPLACE makes the rename
  // itself fail then.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return std::nullopt;
  }
  return os_error_text(errno);
}

// The file must match too: a record about the legacy file gives no leave to move the current one.
bool keeps_aside(const std::optional<UnreadableSettings>& reported, const fs::path& file) {
  return reported && reported->kept_as && reported->file == file;
}

}  // namespace

std::optional<UnreadableSettings> find_unreadable_settings(const fs::path& config_dir,
                                                           const std::string& application_id) {
  auto loaded = load_preferences_from(config_dir / kSettingsFileName, application_id);
  auto* why = std::get_if<Unreadable>(&loaded.stored);
  if (!why) return std::nullopt;
  UnreadableSettings found{config_dir, loaded.file, std::move(*why), std::nullopt};
  if (found.file != config_dir / kSettingsFileName) {
    // A legacy file is never written: it stays where it is.
    found.kept_as = found.file;
  } else if (found.why.cause != UnreadableCause::System) {
    // A file that opened but did not read as settings can be moved aside;
    // one that could not be opened may well be sound.
    found.kept_as = free_name_beside(found.file);
  }
  return found;
}

nlohmann::json unreadable_settings_notice(const UnreadableSettings& settings) {
  nlohmann::json notice = nlohmann::json::object();
  notice["cause"] = cause_name(settings.why.cause);
  notice["detail"] = settings.why.text;
  notice["line"] = settings.why.line;
  notice["column"] = settings.why.column;
  notice["file"] = settings.file.native();
  notice["folder"] = settings.folder.native();
  notice["keptAs"] = settings.kept_as ? nlohmann::json(settings.kept_as->native()) : nullptr;
  return notice;
}

std::expected<nlohmann::json, std::string> preferences_read(
    const fs::path& config_dir, const std::string& application_id,
    const std::optional<UnreadableSettings>& reported) {
  auto loaded = load_preferences_from(config_dir / kSettingsFileName, application_id);
  // The file is read anew on each call, so one repaired since start is served despite the record.
  if (auto* document = std::get_if<nlohmann::json>(&loaded.stored)) return std::move(*document);
  if (auto* why = std::get_if<Unreadable>(&loaded.stored)) {
    // Reported at start: the default settings until a change keeps it aside.
    if (keeps_aside(reported, loaded.file)) return nullptr;
    return std::unexpected(std::move(why->text));
  }
  return nullptr;
}

std::expected<nlohmann::json, std::string> preferences_write(
    const fs::path& config_dir, const nlohmann::json& settings,
    std::optional<UnreadableSettings>& reported) {
  const auto path = config_dir / kSettingsFileName;
  // Made first, so settings that are refused move nothing aside.
  auto text = preferences_text(settings);
  if (!text) return std::unexpected(std::move(text).error());
  // Reads the current file only: when just a legacy file exists, this is NoFile, and a new file is
  // written while the legacy one stays.
  const auto current = read_preferences_file(path);
  if (const auto* why = std::get_if<Unreadable>(&current)) {
    // A file that went bad after start, or got no name to be kept under, cannot be moved, so the
    // change is refused.
    if (!keeps_aside(reported, path)) return std::unexpected(kNotReplaced + why->text);
    if (const auto failed = move_aside(path, *reported->kept_as)) {
      return std::unexpected(*failed);
    }
  }
  if (const auto failed = write_preferences_text(path, *text)) return std::unexpected(*failed);
  // A failed write leaves the record in place for the next try. Once it is cleared, a file that
  // breaks later is refused, not moved to a name already used.
  reported.reset();
  return nullptr;
}

}  // namespace vemra
