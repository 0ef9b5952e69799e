/*
 * Finds a workbook's format from its path alone, without opening the file: the last path
 * component, then the text after its last dot, lower-cased and looked up in a fixed list.
 */
#include "formats/workbook_format.h"

#include <array>

#include "formats/utf8.h"

namespace vemra::formats {
namespace {

// Trailing slashes go first, so "dir/book.ods/" still gives "book.ods"; a lone "/" is kept.
std::string_view file_name_of(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

std::optional<std::string> format_from_path(std::string_view path) {
  const std::string_view name = file_name_of(path);
  const auto dot = name.rfind('.');
  // A name that starts with its only dot (".ods") is a hidden file, not an extension.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  // Empty for a name ending in a dot, which then matches no format. "Book.old.XLSX" gives "XLSX"
  // and so "xlsx".
  const std::string_view extension = name.substr(dot + 1);
  if (!is_valid_utf8(extension)) return std::nullopt;
  const std::string lower = ascii_lower(extension);
  static constexpr std::array<std::string_view, 3> kFormats = {"vtaly", "xlsx", "ods"};
  for (const std::string_view format : kFormats) {
    if (lower == format) return std::string(format);
  }
  return std::nullopt;
}

}  // namespace vemra::formats
