#include "host/launch_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace vemra {
namespace {

constexpr std::array<std::string_view, 3> kWorkbookExtensions{"ods", "xlsx", "vtaly"};

bool is_valid_utf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                  : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

std::string ascii_lower(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return lowered;
}

bool is_regular_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool has_workbook_extension(const std::string& path) {
  std::string_view name(path);
  while (!name.empty() && name.back() == '/') name.remove_suffix(1);
  if (const auto slash = name.rfind('/'); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  const auto extension = name.substr(dot + 1);
  if (!is_valid_utf8(extension)) return false;
  const auto lowered = ascii_lower(extension);
  return std::find(kWorkbookExtensions.begin(), kWorkbookExtensions.end(), lowered) !=
         kWorkbookExtensions.end();
}

std::optional<std::string> find_launch_path(std::span<const std::string> arguments) {
  for (const auto& argument : arguments) {
    if (has_workbook_extension(argument) && is_regular_file(argument)) return argument;
  }
  return std::nullopt;
}

}  // namespace vemra
