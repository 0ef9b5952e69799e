#pragma once

#include "formats/imported_workbook.h"

namespace vemra::formats {

// Our day numbers count from 1899-12-30. The XLSX 1900 date system counts a
// 1900-02-29 that never was, so before 1900-03-01 (our 61) its number for a
// day is one less than ours. Only numbers shown as calendar dates convert: a
// plain number, a duration and a time of day (below 1) keep their value.

// The number to write for our day number `serial` in a date-formatted cell.
double xlsx_serial_from_ours(double serial);

// Our day number for a number read from a 1900-system cell shown with `hint`.
double ours_from_xlsx_serial(double serial, FormatHint hint);

}  // namespace vemra::formats
