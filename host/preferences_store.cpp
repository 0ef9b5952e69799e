/*
 * Reads a size-limited JSON object from disk and writes one back. A read opens the file, checks
 * its type, collects its bytes, then checks UTF-8, JSON and object shape in that order, turning a
 * failure into a cause with a text. Writing goes the other way: the object becomes text within the
 * same limit, the folder is created, and the file is replaced atomically.
 */
#include "host/preferences_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "formats/utf8.h"
#include "host/atomic_file.h"
#include "host/os_error.h"
#include "host/shell/bounded_json.h"

namespace vemra {
namespace {

constexpr const char* kNotAnObject = "Expected a JSON object for settings.";
constexpr const char* kNotARegularFile = "The settings file is not a regular file.";
constexpr const char* kFileTooLarge = "The settings file is too large.";
constexpr const char* kNotUtf8 = "The settings file is not UTF-8 text.";
constexpr const char* kNestedTooDeeply =
    "The settings file is nested too deeply to be read; it is left as it is.";

Unreadable unreadable(UnreadableCause cause, std::string text) {
  return Unreadable{cause, std::move(text)};
}

// Line and column (in characters) of the byte at `offset`, both from 1.
std::pair<std::size_t, std::size_t> line_and_column(std::string_view text, std::size_t offset) {
  const auto before = text.substr(0, std::min(offset, text.size()));
  const auto line_start = before.rfind('\n');
  const auto line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
  const auto on_line =
      line_start == std::string_view::npos ? before : before.substr(line_start + 1);
  // Continuation bytes do not start a character.
  const auto characters =
      static_cast<std::size_t>(std::count_if(on_line.begin(), on_line.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      }));
  return {line, characters + 1};
}

StoredJson parse_settings_text(const std::string& bytes) {
  // UTF-8 comes before parsing because line_and_column counts characters by their lead bytes.
  if (!formats::is_valid_utf8(bytes)) return unreadable(UnreadableCause::NotUtf8, kNotUtf8);
  auto parsed = shell::parse_bounded_json(bytes);
  // Depth is tested first so that it keeps its own cause, with line and column left at 0.
  if (parsed.fault == shell::JsonFault::TooDeep) {
    return unreadable(UnreadableCause::TooDeep, kNestedTooDeeply);
  }
  if (!parsed.ok()) {
    // The reader counts the byte it stopped at as read.
    const auto [line, column] =
        line_and_column(bytes, parsed.position == 0 ? 0 : parsed.position - 1);
    return Unreadable{UnreadableCause::NotJson, std::move(parsed.error), line, column};
  }
  if (!parsed.value.is_object()) return unreadable(UnreadableCause::NotObject, kNotAnObject);
  return std::move(parsed.value);
}

}  // namespace

StoredJson read_preferences_file(const std::filesystem::path& path) {
  // Non-blocking open, then a check of what was opened: a FIFO or device
  // named like the file must not stall the main thread.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Only an absent file counts as NoFile; other failures, such as a denied permission, are
    // reported, so that an existing file is not taken for a missing one.
    if (errno == ENOENT) return NoFile{};
    return unreadable(UnreadableCause::System, os_error_text(errno));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return unreadable(UnreadableCause::NotRegularFile, kNotARegularFile);
  }
  std::string bytes;
  // Keeps the read error as text, because close may change errno before it is reported.
  std::string failure;
  char buffer[65536];
  // Reading goes on at exactly the limit, to tell a file of 262,144 bytes, which then meets its
  // end, from a longer one. Past the limit it stops, so at most 327,680 bytes are held however
  // large the file is.
  while (bytes.size() <= kPreferencesFileLimit) {
    const auto got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      failure = os_error_text(errno);
      break;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!failure.empty()) return unreadable(UnreadableCause::System, std::move(failure));
  if (bytes.size() > kPreferencesFileLimit) {
    return unreadable(UnreadableCause::TooLarge, kFileTooLarge);
  }
  return parse_settings_text(bytes);
}

LoadedPreferences load_preferences_from(const std::filesystem::path& path,
                                        const std::string& application_id) {
  LoadedPreferences loaded{read_preferences_file(path), path};
  const auto folder = path.parent_path();
  // An unreadable file is returned as it is, not hidden behind a legacy one.
  if (!std::holds_alternative<NoFile>(loaded.stored) || path.filename().empty() || folder.empty() ||
      folder.filename() != application_id) {
    return loaded;
  }
  // For the id "app", an absent "/c/app/settings.json" leads to "/c/app-legacy/settings.json".
  // `file` names the legacy file from here on, even if that is absent too.
  loaded.file = folder.parent_path() / (application_id + kLegacyFolderSuffix) / path.filename();
  loaded.stored = read_preferences_file(loaded.file);
  return loaded;
}

std::expected<std::string, std::string> preferences_text(const nlohmann::json& value) {
  if (!value.is_object()) return std::unexpected(kNotAnObject);
  // With this handler, dump puts U+FFFD in place of invalid UTF-8 instead of throwing.
  constexpr auto kReplace = nlohmann::json::error_handler_t::replace;
  std::string text = value.dump(2, ' ', false, kReplace);
  // Indentation alone must not lock a file near the limit against every change.
  if (text.size() > kPreferencesFileLimit) text = value.dump(-1, ' ', false, kReplace);
  if (text.size() > kPreferencesFileLimit) return std::unexpected(kSettingsTooLarge);
  return text;
}

std::optional<std::string> write_preferences_text(const std::filesystem::path& path,
                                                  const std::string& text) {
  const auto folder = path.parent_path();
  if (folder.empty()) return std::string("Missing settings directory.");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return os_error_text(error.value());
  return write_file_atomically(path, text, Replace::Always);
}

std::optional<std::string> write_preferences_file(const std::filesystem::path& path,
                                                  const nlohmann::json& value) {
  // The conversion comes first, so a refused value leaves both folder and file untouched.
  auto text = preferences_text(value);
  if (!text) return std::move(text).error();
  return write_preferences_text(path, *text);
}

}  // namespace vemra
