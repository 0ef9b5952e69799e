#include <gtest/gtest.h>

#include "formats/workbook_import.h"
#include "test_archives.h"

// Array formulas and ordinary formulas whose ranges the file's program reads
// otherwise than this editor: each comes in as a formula that fills here the
// cells it fills there, or as the values the file shows, named for the open
// notice. The values beside them stay whatever happens.
namespace vemra::formats {
namespace {

using nlohmann::json;

json import_document(const testing::Bytes& bytes, const char* format) {
  auto result = import_workbook(bytes, format, "Book");
  EXPECT_TRUE(result.has_value()) << (result.has_value() ? "" : result.error());
  return result.has_value() ? result.value() : json();
}

// The dynamic array metadata a program that spills writes: cell metadata
// block 1 marks a dynamic array formula.
const char* kDynamicArrayMetadata =
    "<metadataTypes count=\"1\"><metadataType name=\"XLDAPR\" minSupportedVersion=\"120000\" "
    "copy=\"1\" pasteAll=\"1\" pasteValues=\"1\" merge=\"1\" splitFirst=\"1\" rowColShift=\"1\" "
    "clearFormats=\"1\" clearComments=\"1\" assign=\"1\" coerce=\"1\" cellMeta=\"1\"/>"
    "</metadataTypes><futureMetadata name=\"XLDAPR\" count=\"1\"><bk><extLst>"
    "<ext uri=\"{bdbb8cdc-fa1e-496e-a857-3c3f30c029c3}\"><xda:dynamicArrayProperties "
    "fDynamic=\"1\" fCollapsed=\"0\"/></ext></extLst></bk></futureMetadata>"
    "<cellMetadata count=\"1\"><bk><rc t=\"1\" v=\"0\"/></bk></cellMetadata>";

// A1:A3 hold 1, 3 and 5.
const char* kXlsxCases =
    "<row r=\"1\"><c r=\"A1\"><v>1</v></c>"
    "<c r=\"B1\" cm=\"1\"><f t=\"array\" ref=\"B1:B3\">A1:A3</f><v>1</v></c>"
    "<c r=\"D1\"><f t=\"array\" ref=\"D1:E2\">A1</f><v>1</v></c><c r=\"E1\"><v>1</v></c>"
    "<c r=\"G1\"><f t=\"array\" ref=\"G1:I2\">A1:A2</f><v>1</v></c>"
    "<c r=\"H1\"><v>1</v></c><c r=\"I1\"><v>1</v></c>"
    "<c r=\"K1\"><f t=\"array\" ref=\"K1\">A1:A3*2</f><v>2</v></c></row>"
    "<row r=\"2\"><c r=\"A2\"><v>3</v></c><c r=\"B2\"><v>3</v></c>"
    "<c r=\"D2\"><v>1</v></c><c r=\"E2\"><v>1</v></c>"
    "<c r=\"G2\"><v>3</v></c><c r=\"H2\"><v>3</v></c><c r=\"I2\"><v>3</v></c>"
    "<c r=\"K2\"><v>101</v></c><c r=\"M2\"><f>A1:A3*2</f><v>6</v></c></row>"
    "<row r=\"3\"><c r=\"A3\"><v>5</v></c><c r=\"B3\"><v>5</v></c></row>"
    "<row r=\"5\"><c r=\"M5\" t=\"e\"><f>A1:A3*2</f><v>#VALUE!</v></c></row>";

TEST(ImportedArrayFormulas, XlsxFormulasFillTheirCellsOrKeepTheirValues) {
  testing::XlsxParts parts;
  parts.sheets = {{"S", kXlsxCases}};
  parts.metadata = kDynamicArrayMetadata;
  const json document = import_document(testing::xlsx_file(parts), "xlsx");
  EXPECT_EQ(document["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"v":1}], [0,1,{"f":"=VSTACK(A1:A3)"}], [0,3,{"v":1}], [0,4,{"v":1}],
    [0,6,{"v":1}], [0,7,{"v":1}], [0,8,{"v":1}], [0,10,{"f":"=INDEX(A1:A3*2,1,1)"}],
    [1,0,{"v":3}], [1,3,{"v":1}], [1,4,{"v":1}], [1,6,{"v":3}], [1,7,{"v":3}], [1,8,{"v":3}],
    [1,10,{"v":101}], [1,12,{"f":"=A2*2"}],
    [2,0,{"v":5}],
    [4,12,{"v":"#VALUE!","s":{"numFormat":"text"}}]
  ])J"));
  EXPECT_EQ(document["importedFormulaCount"], 3);
  EXPECT_EQ(document["importedFormulasAsValues"], json::parse(R"J({
    "count": 3, "formulas": ["S!D1 (=A1)", "S!G1 (=A1:A2)", "S!M5 (=A1:A3*2)"]
  })J"));
}

// Whether the file marks an array formula over one cell as one that spills
// decides what it shows there; marks that say nothing clear (a block the
// metadata lacks, fDynamic false, no metadata at all) leave it an array
// formula of its own cell. A bare range over its area fills it either way.
TEST(ImportedArrayFormulas, XlsxDynamicArrayMarksDecideWhetherAOneCellFormulaSpills) {
  const std::string off = kDynamicArrayMetadata;
  std::string not_dynamic = off;
  not_dynamic.replace(not_dynamic.find("fDynamic=\"1\""), 12, "fDynamic=\"0\"");
  std::string other_type = off;
  other_type.replace(other_type.find("name=\"XLDAPR\" min"), 13, "name=\"XLRICHV\"");
  const struct {
    const char* what;
    std::string metadata;
    const char* mark;
    const char* one_cell;
  } cases[] = {
      {"dynamic", off, " cm=\"1\"", "=A1:A3*2"},
      {"dynamic, written with blanks", off, " cm=\" 1 \"", "=A1:A3*2"},
      {"no mark", off, "", "=INDEX(A1:A3*2,1,1)"},
      {"a block the metadata lacks", off, " cm=\"2\"", "=INDEX(A1:A3*2,1,1)"},
      {"not dynamic", not_dynamic, " cm=\"1\"", "=INDEX(A1:A3*2,1,1)"},
      {"another type", other_type, " cm=\"1\"", "=INDEX(A1:A3*2,1,1)"},
      {"no metadata", "", " cm=\"1\"", "=INDEX(A1:A3*2,1,1)"},
  };
  for (const auto& c : cases) {
    testing::XlsxParts parts;
    parts.metadata = c.metadata;
    parts.sheets = {{"S", std::string("<row r=\"1\"><c r=\"B1\"") + c.mark +
                              "><f t=\"array\" ref=\"B1\">A1:A3*2</f><v>2</v></c>"
                              "<c r=\"C1\"" +
                              c.mark +
                              "><f t=\"array\" ref=\"C1:C3\">A1:A3</f><v>1</v></c></row>"
                              "<row r=\"2\"><c r=\"C2\"><v>3</v></c></row>"}};
    EXPECT_EQ(import_document(testing::xlsx_file(parts), "xlsx")["sheets"][0]["cells"],
              json::parse(std::string(R"J([[0,1,{"f":")J") + c.one_cell +
                          R"J("}], [0,2,{"f":"=VSTACK(A1:A3)"}]])J"))
        << c.what;
  }
}

std::string float_cell(double value, const std::string& extra = "") {
  return "<table:table-cell office:value-type=\"float\" office:value=\"" +
         nlohmann::json(value).dump() + "\"" + extra + "/>";
}

std::string formula_cell(const std::string& formula, double value, const std::string& extra = "") {
  return float_cell(value, " table:formula=\"" + formula + "\"" + extra);
}

std::string matrix(int columns, int rows) {
  return " table:number-matrix-columns-spanned=\"" + std::to_string(columns) +
         "\" table:number-matrix-rows-spanned=\"" + std::to_string(rows) + "\"";
}

const std::string kEmpty = "<table:table-cell/>";

TEST(ImportedArrayFormulas, OdsFormulasFillTheirCellsOrKeepTheirValues) {
  const std::string rows =
      "<table:table-row>" + float_cell(1) + formula_cell("of:=[.A1:.A3]", 1, matrix(1, 3)) +
      kEmpty + formula_cell("of:=[.A1]", 1, matrix(2, 2)) + float_cell(1) + kEmpty +
      formula_cell("of:=[.A1:.A3]*2", 2, matrix(1, 1)) + kEmpty +
      formula_cell("of:=[.A1:.A3]*2", 2) + "</table:table-row>" + "<table:table-row>" +
      float_cell(3) + float_cell(3) + kEmpty + float_cell(1) + float_cell(1) + kEmpty +
      float_cell(101) + kEmpty + formula_cell("of:=[.A1:.A3]*2", 6) + "</table:table-row>" +
      // A row the file repeats: its copies would read other cells each.
      "<table:table-row table:number-rows-repeated=\"2\">" + float_cell(5) + float_cell(5) +
      kEmpty + kEmpty + kEmpty + kEmpty + kEmpty + kEmpty + formula_cell("of:=[.A1:.A3]*2", 10) +
      "</table:table-row>";
  const json document = import_document(
      testing::ods_file("<table:table table:name=\"S\">" + rows + "</table:table>"), "ods");
  EXPECT_EQ(document["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"v":1}], [0,1,{"f":"=VSTACK(A1:A3)"}], [0,3,{"v":1}], [0,4,{"v":1}],
    [0,6,{"f":"=INDEX(A1:A3*2,1,1)"}], [0,8,{"f":"=A1*2"}],
    [1,0,{"v":3}], [1,3,{"v":1}], [1,4,{"v":1}], [1,6,{"v":101}], [1,8,{"f":"=A2*2"}],
    [2,0,{"v":5}], [2,8,{"v":10}],
    [3,0,{"v":5}], [3,1,{"v":5}], [3,8,{"v":10}]
  ])J"));
  EXPECT_EQ(document["importedFormulasAsValues"], json::parse(R"J({
    "count": 3, "formulas": ["S!D1 (=A1)", "S!I3 (=A1:A3*2)", "S!I4 (=A1:A3*2)"]
  })J"));
}

// A matrix that claims the whole sheet for a result of four cells: the
// values in its area stay, and so does everything else.
TEST(ImportedArrayFormulas, AClaimOfTheWholeSheetKeepsTheValuesInIt) {
  const std::string rows = "<table:table-row>" +
                           formula_cell("of:=TRANSPOSE([.E1:.F2])", 2, matrix(1024, 1'048'576)) +
                           float_cell(3) + float_cell(4) + "</table:table-row><table:table-row>" +
                           float_cell(5) + float_cell(6) + float_cell(7) + "</table:table-row>";
  const json document = import_document(
      testing::ods_file("<table:table table:name=\"S\">" + rows + "</table:table>"), "ods");
  EXPECT_EQ(document["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"v":2}], [0,1,{"v":3}], [0,2,{"v":4}], [1,0,{"v":5}], [1,1,{"v":6}], [1,2,{"v":7}]
  ])J"));
  EXPECT_EQ(document["importedFormulasAsValues"]["formulas"],
            json::array({"S!A1 (=TRANSPOSE(E1:F2))"}));
}

// Of more formulas than the notice lists, it names the first ten, each cut
// short, and counts the rest; a cell that the file never calculated has no
// value to keep and keeps its formula.
TEST(ImportedArrayFormulas, TheNoticeNamesTenFormulasAndCountsTheRest) {
  std::string data;
  const std::string long_formula = "A1+" + std::string(60, '1');
  for (int n = 1; n <= 12; ++n) {
    const std::string row = std::to_string(n);
    data += "<row r=\"" + row + "\"><c r=\"B" + row + "\"><f t=\"array\" ref=\"B" + row + ":C" +
            row + "\">" + long_formula + "</f><v>1</v></c></row>";
  }
  data += "<row r=\"20\"><c r=\"B20\"><f t=\"array\" ref=\"B20:C20\">A1</f></c></row>";
  testing::XlsxParts parts;
  parts.sheets = {{"Long sheet", data}};
  const json document = import_document(testing::xlsx_file(parts), "xlsx");
  const json& notice = document["importedFormulasAsValues"];
  EXPECT_EQ(notice["count"], 12);
  ASSERT_EQ(notice["formulas"].size(), 10u);
  EXPECT_EQ(notice["formulas"][0], "Long sheet!B1 (=A1+" + std::string(36, '1') + "\xE2\x80\xA6)");
  EXPECT_EQ(document["sheets"][0]["cells"].back(), json::parse(R"J([19,1,{"f":"=A1"}])J"));
}

}  // namespace
}  // namespace vemra::formats
