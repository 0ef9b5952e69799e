#include "formats/xlsx_date_serial.h"

#include <array>
#include <charconv>
#include <string_view>

#include "formats/number_text.h"

namespace vemra::formats {
namespace {

// Our number of 1900-03-01, from which both counts agree.
constexpr double kFirstSharedDay = 61;
// The file's number of the day that never was, 1900-02-29.
constexpr double kMissingLeapDay = 60;
// Our number of 1904-01-01, day 0 of the 1904 system.
constexpr double kDate1904Offset = 1462;
// Significant digits of the longest text that names a double.
constexpr int kMostDigits = 17;

// `value` rounded to `digits` significant digits.
double rounded_to_digits(double value, int digits) {
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                     std::chars_format::general, digits);
  if (written.ec != std::errc()) return value;
  return parse_decimal(std::string_view(text.data(), written.ptr)).value_or(value);
}

}  // namespace

bool counts_calendar_days(FormatHint hint) {
  return hint == FormatHint::date || hint == FormatHint::dateTime;
}

double xlsx_serial_from_ours(double serial) {
  return serial < kFirstSharedDay ? serial - 1 : serial;
}

double ours_from_xlsx_serial(double serial, FormatHint hint, bool date1904) {
  // A time of day of a day or more is a date whose format shows its time only.
  if (date1904) {
    const bool point_in_time =
        counts_calendar_days(hint) || (hint == FormatHint::time && serial >= 1);
    return point_in_time ? serial + kDate1904Offset : serial;
  }
  if (!counts_calendar_days(hint)) return serial;
  // The day that never was reads as our 1900-02-28, the day before it.
  if (serial >= kMissingLeapDay) return serial;
  // Taking one day off can round away a fraction's last digits, so the
  // number read is the shortest that the same rule writes as `serial`.
  const double ours = serial + 1;
  for (int digits = 1; digits < kMostDigits; ++digits) {
    const double candidate = rounded_to_digits(ours, digits);
    if (xlsx_serial_from_ours(candidate) == serial) return candidate;
  }
  return ours;
}

}  // namespace vemra::formats
