#pragma once

#include <optional>
#include <string_view>

namespace vemra::formats {

// A decimal number as a file writes it ("2.5", "-1E-3"). A magnitude below
// the smallest double reads as zero; one above the largest as infinity, which
// the document stores as no value. None for text that is not a number.
std::optional<double> parse_decimal(std::string_view text);

}  // namespace vemra::formats
