/*
 * Checks the readers of ISO dates and durations, which turn text into a number of days or give no
 * value when the text does not fit. Dates become serials counted from 1899-12-30, with the time of
 * day as the fraction.
 */
#include "formats/iso_date_time.h"

#include <gtest/gtest.h>

namespace vemra::formats {
namespace {

TEST(IsoDateTime, ReadsDatesWithOrWithoutATime) {
  struct Case {
    const char* text;
    double serial;
    bool has_time;
  };
  // Half past twelve adds 0.5 for noon and 30 of the day's 1440 minutes. A written midnight adds
  // nothing to the serial, yet still hints at a date with a time. A closing "Z" is accepted,
  // whereas the offset "+01:00" below is refused.
  const Case cases[] = {
      {"2026-12-15", 46371, false},
      {"2024-03-01T12:30:00", 45352 + 0.5 + 30.0 / 1440, true},
      {"2024-03-01T00:00:00", 45352, true},
      {"1899-12-30T06:00:00.5Z", (6 * 3600 + 0.5) / 86400, true},
  };
  for (const auto& c : cases) {
    const auto read = read_iso_date_time(c.text);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_DOUBLE_EQ(read->serial, c.serial) << c.text;
    EXPECT_EQ(read->hint(), c.has_time ? FormatHint::dateTime : FormatHint::date) << c.text;
  }
  for (const char* text : {"", "2024-3-1", "2024-13-01", "2024-03-01T12", "2024-03-01 12:00:00",
                           "2024-03-01T12:00:00+01:00"}) {
    EXPECT_FALSE(read_iso_date_time(text).has_value()) << text;
  }
}

TEST(IsoDateTime, ReadsDurationsAsDays) {
  struct Case {
    const char* text;
    double days;
  };
  // Hours and minutes may run past their usual limits: 36 hours are 1.5 days. A minus sign stands
  // before the "P" and negates the whole duration.
  const Case cases[] = {
      {"PT12H30M00S", 12.5 / 24},
      {"PT36H10M00S", 1.5 + 10.0 / 1440},
      {"PT0H0M15.5S", 15.5 / 86400},
      {"P1DT6H", 1.25},
      {"P2D", 2},
      {"-PT6H", -0.25},
      {"PT90M", 1.5 / 24},
  };
  for (const auto& c : cases) {
    const auto read = read_iso_duration_days(c.text);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_DOUBLE_EQ(*read, c.days) << c.text;
  }
  // Years and months have no fixed length; parts come once, in order, and
  // the time parts after "T".
  for (const char* text : {"", "P", "PT", "P1DT", "P1M", "P1Y2D", "PT1D", "P1H", "PT30M12H",
                           "PT1H1H", "PT-1H", "PT1.5", "12:30:00", "PTT1H", "PT1HX"}) {
    EXPECT_FALSE(read_iso_duration_days(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace vemra::formats
