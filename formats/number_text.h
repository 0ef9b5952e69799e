#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vemra::formats {

// A decimal number as a file writes it ("2.5", "-1E-3"). A magnitude below
// the smallest double reads as zero; one above the largest as infinity, which
// the document stores as no value. None for text that is not a number.
std::optional<double> parse_decimal(std::string_view text);

// The shortest decimal text that reads back as exactly `value` ("0.1",
// "0.30000000000000004", "1e+21", "-0"); `value` must be finite.
std::string shortest_decimal_text(double value);

}  // namespace vemra::formats
