/*
 * Turns ISO 8601 dates and durations into spreadsheet day numbers: a date becomes days counted
 * from 1899-12-30 with the time of day as a fraction, a duration a signed number of days. Dates
 * are read at fixed positions, durations part by part in a set order of units.
 */
#include "formats/iso_date_time.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace vemra::formats {
namespace {

std::optional<int> read_int(std::string_view text, std::size_t at, std::size_t digits) {
  if (at + digits > text.size()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + digits, value);
  if (error != std::errc() || end != text.data() + at + digits) return std::nullopt;
  return value;
}

// Days from 1970-01-01 in the proleptic Gregorian calendar.
std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto year_of_era = static_cast<unsigned>(year - era * 400);
  const unsigned day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // For 1970-01-01 the year is 1969, era 4, day of year 306 and day of era 135080; 4 * 146097 +
  // 135080 - 719468 is 0.
  return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}

constexpr std::int64_t kUnixEpochSerial = 25569;  // 1970-01-01 counted from 1899-12-30
constexpr double kSecondsPerDay = 86400;

// The parts of a duration in the order they must come; the time parts
// follow the "T".
struct DurationUnit {
  char designator;
  bool after_t;
  double seconds;
};
// Years, months and weeks have no row, so "P1M" is refused: M counts only after the "T".
constexpr std::array<DurationUnit, 4> kDurationUnits = {{
    {'D', false, kSecondsPerDay},
    {'H', true, 3600},
    {'M', true, 60},
    {'S', true, 1},
}};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<IsoDateTime> read_iso_date_time(std::string_view text) {
  const auto year = read_int(text, 0, 4);
  const auto month = read_int(text, 5, 2);
  const auto day = read_int(text, 8, 2);
  // A day read from positions 8 and 9 proves the text has ten characters, so the reads are tested
  // before text[4] and text[7].
  if (!year || !month || !day || text[4] != '-' || text[7] != '-' || *month < 1 || *month > 12 ||
      *day < 1 || *day > 31) {
    return std::nullopt;
  }
  const double serial =
      static_cast<double>(days_from_civil(*year, *month, *day) + kUnixEpochSerial);
  if (text.size() == 10) return IsoDateTime{serial, false};
  const auto hour = read_int(text, 11, 2);
  const auto minute = read_int(text, 14, 2);
  // Hour 24 passes and adds a whole day, which is midnight of the next date.
  if (text[10] != 'T' || !hour || !minute || text[13] != ':' || *hour > 24 || *minute > 59) {
    return std::nullopt;
  }
  double seconds = 0;
  if (text.size() > 16) {
    if (text[16] != ':') return std::nullopt;
    // A closing Z is dropped without moving the time; an offset such as "+02:00" stays unread and
    // fails the test below.
    std::string_view rest = text.substr(17);
    while (!rest.empty() && (rest.back() == 'Z' || rest.back() == 'z')) rest.remove_suffix(1);
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), seconds);
    if (error != std::errc() || end != rest.data() + rest.size() || seconds < 0 || seconds >= 61) {
      return std::nullopt;
    }
  }
  return IsoDateTime{serial + (*hour * 3600.0 + *minute * 60.0 + seconds) / kSecondsPerDay, true};
}

std::optional<double> read_iso_duration_days(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  if (!text.starts_with('P')) return std::nullopt;
  text.remove_prefix(1);
  bool after_t = false, part_since_t = false, any_part = false;
  std::size_t next_unit = 0;
  double seconds = 0;
  while (!text.empty()) {
    if (text.front() == 'T') {
      if (after_t) return std::nullopt;
      after_t = true;
      text.remove_prefix(1);
      continue;
    }
    // from_chars would take a minus sign here, but the sign belongs before the "P".
    if (!is_digit(text.front())) return std::nullopt;
    double amount = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), amount, std::chars_format::fixed);
    if (error != std::errc() || end == text.data() + text.size()) return std::nullopt;
    const char designator = *end;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    // The search only moves forward, past units left out, so "PT5M2H" fails: after M only S
    // remains. A repeated unit fails the same way.
    while (next_unit < kDurationUnits.size() &&
           (kDurationUnits[next_unit].designator != designator ||
            kDurationUnits[next_unit].after_t != after_t)) {
      ++next_unit;
    }
    if (next_unit == kDurationUnits.size()) return std::nullopt;
    seconds += amount * kDurationUnits[next_unit++].seconds;
    any_part = true;
    part_since_t = after_t;
  }
  // Refuses "P" alone and "P1DT", whose "T" has no part after it.
  if (!any_part || (after_t && !part_since_t)) return std::nullopt;
  return (negative ? -seconds : seconds) / kSecondsPerDay;
}

}  // namespace vemra::formats
