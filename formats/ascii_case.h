#pragma once

#include <string>
#include <string_view>

namespace vemra::formats {

// The text with ASCII small letters made capitals and every other byte kept,
// whatever the locale: function and defined names compare so.
inline std::string ascii_upper_case(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The text without the ASCII blanks (space, tab, line and page breaks) at its ends.
inline std::string_view trim_ascii_blanks(std::string_view text) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace vemra::formats
