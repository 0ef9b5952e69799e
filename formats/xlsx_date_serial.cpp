#include "formats/xlsx_date_serial.h"

namespace vemra::formats {
namespace {

// Our number of 1900-03-01, from which both counts agree.
constexpr double kFirstSharedDay = 61;
// The file's number of the day that never was, 1900-02-29.
constexpr double kMissingLeapDay = 60;

}  // namespace

double xlsx_serial_from_ours(double serial) {
  return serial >= 1 && serial < kFirstSharedDay ? serial - 1 : serial;
}

double ours_from_xlsx_serial(double serial, FormatHint hint) {
  if (hint != FormatHint::date && hint != FormatHint::dateTime) return serial;
  // The day that never was stays 60, our 1900-02-28, the day before it.
  if (serial >= 1 && serial < kMissingLeapDay) return serial + 1;
  // The file's day 0 ("1900-01-00") is our 1899-12-31; with a time format a
  // number below 1 is a time of day and keeps its value.
  if (hint == FormatHint::date && serial >= 0 && serial < 1) return serial + 1;
  return serial;
}

}  // namespace vemra::formats
