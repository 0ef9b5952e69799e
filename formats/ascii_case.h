#pragma once

#include <string>
#include <string_view>

namespace vemra::formats {

// The text with ASCII small letters made capitals and every other byte kept,
// whatever the locale: function, sheet and defined names compare so.
inline std::string ascii_upper_case(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace vemra::formats
