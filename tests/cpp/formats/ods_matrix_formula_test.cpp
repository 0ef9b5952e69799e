/*
 * Checks that import_workbook keeps a matrix formula from an ODS sheet as one formula cell, drops
 * the cached numbers inside its spanned area and leaves the neighbouring constants alone.
 */
#include <gtest/gtest.h>

#include "formats/workbook_import.h"
#include "test_archives.h"

namespace vemra::formats {
namespace {

using nlohmann::json;

// The extra text is appended inside the tag, so it has to begin with a space.
std::string float_cell(int value, const std::string& extra = "") {
  return "<table:table-cell office:value-type=\"float\" office:value=\"" + std::to_string(value) +
         "\"" + extra + "/>";
}

// A matrix formula's cached results would block its spill if kept as
// constants; values beside and below its area stay.
TEST(OdsMatrixFormula, DropsCachedResultsInsideTheAreaOnly) {
  // The formula in A1 spans A1:B2. The 3 in B1 falls inside it; the 2 repeated over A2:C2 is cut
  // apart, with only C2 left.
  const std::string rows =
      "<table:table-row>"
      "<table:table-cell table:formula=\"of:=TRANSPOSE([.E1:.F2])\" "
      "table:number-matrix-columns-spanned=\"2\" table:number-matrix-rows-spanned=\"2\" "
      "office:value-type=\"float\" office:value=\"1\"/>" +
      float_cell(3) + float_cell(9) +
      "</table:table-row>"
      "<table:table-row>" +
      float_cell(2, " table:number-columns-repeated=\"3\"") +
      "</table:table-row>"
      "<table:table-row>" +
      float_cell(5) + "</table:table-row>";
  auto result = import_workbook(
      testing::ods_file("<table:table table:name=\"S\">" + rows + "</table:table>"), "ods", "Book");
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(result.value()["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"f":"=TRANSPOSE(E1:F2)"}], [0,2,{"v":9}], [1,2,{"v":2}], [2,0,{"v":5}]
  ])J"));
}

}  // namespace
}  // namespace vemra::formats
