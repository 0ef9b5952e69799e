/*
 * Creates a uniquely named temporary directory and deletes it with its owner.
 */
#include "formats/private_temp_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace vemra::formats {

std::expected<PrivateTempDir, std::string> PrivateTempDir::create() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / "vemra-XXXXXX").string();
  // mkdtemp creates the directory with mode 0700.
  if (!mkdtemp(pattern.data())) {
    // Read errno first, before another call can overwrite it.
    const int code = errno;
    return std::unexpected(std::string(std::strerror(code)) + " (os error " + std::to_string(code) +
                           ")");
  }
  return PrivateTempDir(std::filesystem::path(pattern));
}

PrivateTempDir::~PrivateTempDir() {
  // A moved-from object has an empty path and must not delete the directory its new owner holds.
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace vemra::formats
