#pragma once

#include "formats/imported_workbook.h"

namespace vemra::formats {

// Our day numbers count from 1899-12-30. The XLSX 1900 date system counts a
// 1900-02-29 that never was, so before 1900-03-01 (our 61) its number for a
// day is one less than ours; the 1904 system counts from 1904-01-01, our 1462.
// Only numbers shown as calendar dates convert: a plain number, a duration
// and a time of day keep their value in either system. A number of a day or
// more shown as a time of day is a date and time, which converts from the
// 1904 system; the 1900 counts differ only for days before 1900-03-01,
// which such a number keeps as written.

// Whether a number shown with `hint` counts calendar days.
bool counts_calendar_days(FormatHint hint);

// The number to write in the 1900 system for our day number `serial` in a
// date-formatted cell.
double xlsx_serial_from_ours(double serial);

// Our number for a number read from a cell shown with `hint`, in the 1904
// system or else the 1900 one. A 1900-system date reads as the shortest of our
// numbers that `xlsx_serial_from_ours` writes as it, so what we wrote comes back.
double ours_from_xlsx_serial(double serial, FormatHint hint, bool date1904);

}  // namespace vemra::formats
