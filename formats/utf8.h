#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vemra::formats {

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view text);

// Length in UTF-16 code units, as the page and other spreadsheet programs
// count characters: a character beyond U+FFFF counts two.
std::size_t utf16_length(std::string_view text);

// Cuts well-formed `text` to at most `max_length` UTF-16 code units, never
// inside a character, and lets go of the room the rest took; true when
// something was cut off.
bool cut_to_utf16_length(std::string& text, std::size_t max_length);

}  // namespace vemra::formats
