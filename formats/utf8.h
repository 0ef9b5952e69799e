#pragma once

#include <string_view>

namespace vemra::formats {

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view text);

}  // namespace vemra::formats
