/*
 * Picks the start-up workbook from the command line, testing names before files.
 */
#include "host/launch_path.h"

#include <sys/stat.h>

#include "formats/workbook_format.h"

namespace vemra {
namespace {

bool is_regular_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::optional<std::string> find_launch_path(std::span<const std::string> arguments) {
  for (const auto& argument : arguments) {
    // The extension is tested first, so stat runs only for names that look like workbooks.
    if (formats::format_from_path(argument) && is_regular_file(argument)) return argument;
  }
  return std::nullopt;
}

}  // namespace vemra
