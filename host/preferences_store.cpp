#include "host/preferences_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "host/atomic_file.h"
#include "host/os_error.h"
#include "host/shell/bounded_json.h"

namespace vemra {
namespace {

constexpr const char* kNotAnObject = "Expected a JSON object for settings.";
constexpr const char* kNotARegularFile = "The settings file is not a regular file.";
constexpr const char* kNestedTooDeeply =
    "The settings file is nested too deeply to be read; it is left as it is.";

}  // namespace

StoredJson read_preferences_file(const std::filesystem::path& path) {
  // Non-blocking open, then a check of what was opened: a FIFO or device
  // named like the file must not stall the main thread.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return NoFile{};
    return os_error_text(errno);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::string(kNotARegularFile);
  }
  std::string bytes;
  std::string failure;
  char buffer[65536];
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
  if (!failure.empty()) return failure;
  if (bytes.size() > kPreferencesFileLimit) return std::string("The settings file is too large.");
  auto parsed = shell::parse_bounded_json(bytes);
  if (parsed.fault == shell::JsonFault::TooDeep) return std::string(kNestedTooDeeply);
  if (!parsed.ok()) return std::move(parsed.error);
  if (!parsed.value.is_object()) return std::string(kNotAnObject);
  return std::move(parsed.value);
}

StoredJson load_preferences(const std::filesystem::path& path, const std::string& application_id) {
  auto result = read_preferences_file(path);
  if (!std::holds_alternative<NoFile>(result)) return result;
  const auto folder = path.parent_path();
  if (path.filename().empty() || folder.empty() || folder.filename() != application_id) {
    return result;
  }
  const auto legacy_folder = folder.parent_path() / (application_id + kLegacyFolderSuffix);
  return read_preferences_file(legacy_folder / path.filename());
}

std::optional<std::string> write_preferences_file(const std::filesystem::path& path,
                                                  const nlohmann::json& value) {
  if (!value.is_object()) return std::string(kNotAnObject);
  const std::string text = value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kPreferencesFileLimit) return std::string("The settings are too large.");
  const auto folder = path.parent_path();
  if (folder.empty()) return std::string("Missing settings directory.");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return os_error_text(error.value());
  return write_file_atomically(path, text, Replace::Always);
}

std::expected<nlohmann::json, std::string> preferences_read(const std::filesystem::path& config_dir,
                                                            const std::string& application_id) {
  const auto stored = load_preferences(config_dir / kSettingsFileName, application_id);
  if (const auto* document = std::get_if<nlohmann::json>(&stored)) return *document;
  if (const auto* error = std::get_if<std::string>(&stored)) return std::unexpected(*error);
  return nullptr;
}

std::expected<nlohmann::json, std::string> preferences_write(
    const std::filesystem::path& config_dir, const nlohmann::json& settings) {
  if (const auto error = write_preferences_file(config_dir / kSettingsFileName, settings)) {
    return std::unexpected(*error);
  }
  return nullptr;
}

}  // namespace vemra
