#pragma once

#include <string>
#include <string_view>

namespace vemra::formats {

// Sheet names are compared as the page compares them: JavaScript's
// toLowerCase on both, which is Unicode's full lower-case mapping without a
// locale (final sigma included, no Turkish dotless i). Two names are the same
// sheet exactly when their keys are equal.
std::string sheet_name_key(std::string_view name);

// The name without the blanks at its ends that JavaScript's trim removes:
// every space separator (no-break spaces included), tabs, line and page
// breaks, and the byte-order mark.
std::string_view trim_sheet_name_blanks(std::string_view name);

}  // namespace vemra::formats
