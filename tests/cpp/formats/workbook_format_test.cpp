/*
 * Checks which format name, if any, format_from_path gives for a path.
 */
#include "formats/workbook_format.h"

#include <gtest/gtest.h>

namespace vemra::formats {
namespace {

// Upper case is accepted but the result is in lower case. Just the last extension of the last path
// component counts, and a name that is nothing but ".ods" has none. Unknown extensions also give
// no format.
TEST(FormatFromPath, ReadsTheExtensionOfTheFileName) {
  const struct {
    const char* path;
    std::optional<std::string> format;
  } cases[] = {
      {"/home/ana/report.xlsx", "xlsx"},
      {"/home/ana/REPORT.XLSX", "xlsx"},
      {"budget.Ods", "ods"},
      {"essay.vtaly", "vtaly"},
      {"/home/ana/report.xlsx.bak", std::nullopt},
      {"/home/ana/.ods", std::nullopt},
      {".ods", std::nullopt},
      {"/home/ana/notes", std::nullopt},
      {"/home/ana/notes.", std::nullopt},
      {"/home/ana.xlsx/notes", std::nullopt},
      {"/home/ana/data.csv", std::nullopt},
      {"/home/ana/bad.\xff"
       "xlsx",
       std::nullopt},
      {"/home/ana/r\xc3\xa9sum\xc3\xa9.ods", "ods"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_from_path(c.path), c.format) << c.path;
  }
}

}  // namespace
}  // namespace vemra::formats
