// Imports workbooks that LibreOffice and openpyxl wrote (see the README next
// to the fixtures) and checks the whole document each one gives.

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "formats/workbook_format.h"
#include "formats/workbook_import.h"

namespace vemra::formats {
namespace {

using nlohmann::json;

json import_fixture(const std::string& name) {
  const std::string path = VEMRA_TEST_FIXTURES "/formats/" + name;
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  EXPECT_FALSE(bytes.empty()) << path;
  auto result = import_workbook(bytes, format_from_path(path).value_or(""), "Book");
  EXPECT_TRUE(result.has_value()) << name << ": " << (result.has_value() ? "" : result.error());
  return result.has_value() ? result.value() : json();
}

json sheet_summary(const json& document) {
  json summary = json::array();
  for (const json& sheet : document["sheets"]) summary.push_back({sheet["id"], sheet["name"]});
  return summary;
}

// The second sheet of both LibreOffice saves: covered cells of the merge hold
// nothing, a value repeated over columns is one cell per column, and the
// repeated empty rows and columns around it are never expanded.
const json kMergedAndRepeated = json::parse(R"J([
  [0,0,{"v":"merged","s":{"numFormat":"text"}}], [0,2,{"v":3}], [1,2,{"v":4}],
  [4,1,{"v":5}], [4,2,{"v":5}], [4,3,{"v":5}],
  [5,1,{"v":5}], [5,2,{"v":5}], [5,3,{"v":5}],
  [6,1,{"v":5}], [6,2,{"v":5}], [6,3,{"v":5}],
  [10,4,{"v":"end","s":{"numFormat":"text"}}]
])J");

// The first sheet of both LibreOffice saves, which differ only in how many
// digits they keep of the date-time in B2 and the duration in C2.
json typed_values(double date_time, double duration) {
  json cells = json::parse(R"J([
    [0,0,{"v":7}], [0,1,{"v":"007","s":{"numFormat":"text"}}], [0,2,{"v":true}],
    [0,3,{"v":0.25}], [0,4,{"v":-0.0015}],
    [1,0,{"v":45352,"s":{"numFormat":"date"}}],
    [1,1,{"v":null,"s":{"numFormat":"dateTime"}}],
    [1,2,{"v":null,"s":{"numFormat":"time"}}],
    [2,0,{"v":"plain bold italic","s":{"numFormat":"text"}}],
    [2,1,{"v":"a   b","s":{"numFormat":"text"}}],
    [2,2,{"v":"  lead","s":{"numFormat":"text"}}],
    [2,3,{"v":"line one\nline two","s":{"numFormat":"text"}}],
    [3,0,{"f":"=A1*2"}], [3,1,{"f":"=SUM(A1,D1)"}],
    [3,2,{"f":"=A2+1","s":{"numFormat":"date"}}],
    [3,3,{"f":"=1/0"}], [3,4,{"f":"=CONCATENATE(\"a\",B1)"}],
    [4,0,{"f":"=A6:B6*10"}],
    [5,0,{"v":1}], [5,1,{"v":2}]
  ])J");
  for (json& cell : cells) {
    if (cell[0] == 1 && cell[1] == 1) cell[2]["v"] = date_time;
    if (cell[0] == 1 && cell[1] == 2) cell[2]["v"] = duration;
  }
  return cells;
}

TEST(ProgramMadeFiles, LibreOfficeXlsx) {
  const json document = import_fixture("libreoffice-cells.xlsx");
  EXPECT_EQ(sheet_summary(document),
            json::parse(R"J([["import-1","Typed values"],["import-2","Merged and repeated"]])J"));
  EXPECT_EQ(document["activeSheetId"], "import-1");
  EXPECT_EQ(document["importedFormulaCount"], 6);
  // Dates are serials with their hint (a format without a time part gives a
  // date); the rich shared string is its plain text; the formulas keep only
  // a date hint, and the matrix formula's cached 20 in B5 is not kept as a
  // constant.
  EXPECT_EQ(document["sheets"][0]["cells"], typed_values(45352.5208333333, 1.50694444444444));
  EXPECT_EQ(document["sheets"][1]["cells"], kMergedAndRepeated);
}

TEST(ProgramMadeFiles, LibreOfficeOds) {
  const json document = import_fixture("libreoffice-cells.ods");
  EXPECT_EQ(sheet_summary(document),
            json::parse(R"J([["import-1","Typed values"],["import-2","Merged and repeated"]])J"));
  EXPECT_EQ(document["importedFormulaCount"], 6);
  // Dates, date-times and durations arrive as from the XLSX save of the same
  // sheet; text:s runs become spaces; formulas are translated and the matrix
  // formula's cached 20 is dropped.
  EXPECT_EQ(document["sheets"][0]["cells"], typed_values(45352.520833333336, 1.5069444444444444));
  EXPECT_EQ(document["sheets"][1]["cells"], kMergedAndRepeated);
}

TEST(ProgramMadeFiles, OpenpyxlXlsx) {
  const json document = import_fixture("openpyxl-cells.xlsx");
  // The hidden sheet is imported like any other.
  EXPECT_EQ(sheet_summary(document),
            json::parse(R"J([["import-1","Data"],["import-2","Hidden sheet"]])J"));
  EXPECT_EQ(document["importedFormulaCount"], 6);
  // The shared formula is expanded into B5 and B6 with its relative
  // references moved; the prefixes are gone from the function names but not
  // from the text.
  EXPECT_EQ(document["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"v":7}], [0,1,{"v":2.5}], [0,2,{"v":"007","s":{"numFormat":"text"}}],
    [0,3,{"v":true}], [0,4,{"v":"#N/A","s":{"numFormat":"text"}}],
    [1,0,{"v":45352.5,"s":{"numFormat":"dateTime"}}],
    [1,1,{"v":45352,"s":{"numFormat":"date"}}],
    [1,2,{"v":0.25,"s":{"numFormat":"time"}}],
    [1,3,{"v":1.506944444444444,"s":{"numFormat":"time"}}],
    [3,0,{"v":1}], [3,1,{"f":"=A4*$A$4+A$4"}], [3,3,{"f":"=A4:A6*2"}],
    [3,4,{"f":"=CONCAT(C1,\"_xlfn.\")"}],
    [4,0,{"v":2}], [4,1,{"f":"=A5*$A$4+A$4"}], [4,4,{"f":"=SORT(A4:A6)"}],
    [5,0,{"v":3}], [5,1,{"f":"=A6*$A$4+A$4"}]
  ])J"));
  EXPECT_EQ(document["sheets"][1]["cells"],
            json::parse(R"J([[2,2,{"v":"hidden text","s":{"numFormat":"text"}}]])J"));
}

// 2023-03-15 is 43538 in the 1904 system and 45000 in the 1900 one; numbers
// that are not dates stay as they are, and so do times of day and elapsed
// durations. An ODS date is written as a calendar date, whatever the file's
// first day.
TEST(ProgramMadeFiles, Workbooks1904) {
  EXPECT_EQ(import_fixture("libreoffice-1904.xlsx")["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"v":45000,"s":{"numFormat":"date"}}], [0,1,{"v":43538}],
    [0,2,{"v":1.5,"s":{"numFormat":"time"}}]
  ])J"));
  // A time of day (06:00) keeps its value, as 1904 workbooks mean it.
  EXPECT_EQ(import_fixture("openpyxl-1904.xlsx")["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"v":45000,"s":{"numFormat":"dateTime"}}], [0,1,{"v":43538}],
    [0,2,{"v":1.5,"s":{"numFormat":"time"}}], [0,3,{"v":0.25,"s":{"numFormat":"time"}}]
  ])J"));
  EXPECT_EQ(import_fixture("libreoffice-1904.ods")["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"v":45000,"s":{"numFormat":"date"}}], [0,1,{"v":43538}],
    [0,2,{"v":1.5,"s":{"numFormat":"time"}}]
  ])J"));
}

}  // namespace
}  // namespace vemra::formats
