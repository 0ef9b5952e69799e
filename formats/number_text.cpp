#include "formats/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace vemra::formats {
namespace {

// The power of ten of the first significant digit of a number that
// from_chars found out of range: below zero for a tiny one. Its size is
// beyond about 300 either way, so a saturated exponent decides it safely.
std::int64_t leading_power_of_ten(std::string_view text) {
  std::size_t i = text.starts_with('-') ? 1 : 0;
  std::int64_t integer_digits = 0, zeros_after_point = 0;
  bool significant = false, after_point = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      after_point = true;
    } else if (!after_point && (significant || text[i] != '0')) {
      significant = true;
      ++integer_digits;
    } else if (after_point && !significant) {
      if (text[i] != '0') {
        significant = true;
      } else {
        ++zeros_after_point;
      }
    }
  }
  constexpr std::int64_t kSaturation = std::int64_t{1} << 40;
  std::int64_t exponent = 0;
  bool negative = false;
  if (i < text.size()) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    for (; i < text.size(); ++i) exponent = std::min(kSaturation, exponent * 10 + (text[i] - '0'));
  }
  const std::int64_t leading = integer_digits > 0 ? integer_digits - 1 : -(zeros_after_point + 1);
  return leading + (negative ? -exponent : exponent);
}

}  // namespace

std::optional<double> parse_decimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    if (leading_power_of_ten(text) < 0) return 0.0;
    return text.starts_with('-') ? -HUGE_VAL : HUGE_VAL;
  }
  if (error != std::errc()) return std::nullopt;
  return value;
}

std::string shortest_decimal_text(double value) {
  // Without a format or precision, to_chars writes the shortest text that round-trips.
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? std::string(text.data(), end) : std::string();
}

}  // namespace vemra::formats
