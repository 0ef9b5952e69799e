#pragma once

#include <optional>
#include <string_view>

#include "formats/imported_workbook.h"

namespace vemra::formats {

// An ISO 8601 date or date-time text ("2024-03-01", "2024-03-01T12:30:00")
// as days since 1899-12-30, and whether the text had a time part.
struct IsoDateTime {
  double serial = 0;
  bool has_time = false;

  // A date written without a time is a date, not midnight of that day.
  FormatHint hint() const { return has_time ? FormatHint::dateTime : FormatHint::date; }
};

std::optional<IsoDateTime> read_iso_date_time(std::string_view text);

// An ISO 8601 duration of days, hours, minutes and seconds ("PT12H30M00S",
// "-P1DT6H") in days; none for years or months, whose length varies, and
// for anything that does not read as one.
std::optional<double> read_iso_duration_days(std::string_view text);

}  // namespace vemra::formats
