// Reads the XLSX export back with openpyxl (Debian's python3-openpyxl), so the
// file is checked by a reader that is not ours.

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "formats/private_temp_dir.h"
#include "formats/xlsx_export.h"

namespace vemra::formats {
namespace {

using nlohmann::json;

// Debian installs openpyxl for the system interpreter, whatever python3 is
// first on the PATH.
constexpr const char* kSystemPython = "/usr/bin/python3";
constexpr const char* kReader = VEMRA_TEST_FIXTURES "/formats/read-with-openpyxl.py";

struct PipeClose {
  void operator()(FILE* pipe) const { pclose(pipe); }
};

std::string shell_quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// What openpyxl reads from the export of `document` (with `data_only`, the
// cached results of formulas), or the reader's output as the failure text.
json read_back(const json& document, bool data_only = false) {
  auto exported = export_xlsx(document);
  if (!exported.has_value()) return {{"failure", exported.error()}};
  auto folder = PrivateTempDir::create();
  if (!folder.has_value()) return {{"failure", folder.error()}};
  const auto file = folder.value().path() / "export.xlsx";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(exported.value().data()),
             static_cast<std::streamsize>(exported.value().size()));

  const std::string command = std::string(kSystemPython) + " " + shell_quoted(kReader) + " " +
                              shell_quoted(file.string()) + (data_only ? " --data-only" : "") +
                              " 2>&1";
  std::unique_ptr<FILE, PipeClose> pipe(popen(command.c_str(), "r"));
  if (!pipe) return {{"failure", "cannot start " + command}};
  std::string output;
  std::array<char, 4096> chunk;
  while (const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) {
    output.append(chunk.data(), read);
  }
  const json parsed = json::parse(output, nullptr, false);
  if (parsed.is_discarded()) return {{"failure", output}};
  return parsed;
}

// Every key of `expected` has that value in `actual`.
void expect_cell(const json& sheet, const std::string& at, const json& expected) {
  const json& cells = sheet["cells"];
  ASSERT_TRUE(cells.contains(at)) << at << " not read back";
  for (const auto& [key, value] : expected.items()) {
    EXPECT_EQ(cells[at][key], value) << at << " " << key;
  }
}

const json kDocument = json::parse(R"J({"sheets":[
  {"name":"Marks – 1",
   "merges":[{"minRow":0,"maxRow":1,"minCol":4,"maxCol":5}],
   "cells":[
    [0,0,{"v":"Name","s":{"bold":true,"italic":true,"textColor":"#FF0000","fontSize":14,
          "fontFamily":"Noto Serif","borderTop":{"color":"#000000","width":2,"style":"solid"}}}],
    [0,1,{"v":42.5}], [0,2,{"v":true}], [0,3,{"v":"=not a formula"}],
    [1,0,{"f":"=SUM(B1:B3)","v":7}], [1,1,{"f":"=IF(C1,\"yes\",\"no\")"}],
    [2,0,{"v":"007","s":{"numFormat":"text"}}],
    [2,1,{"v":45000.25,"s":{"numFormat":"date"}}],
    [2,2,{"v":45000.25,"s":{"numFormat":"shortDate"}}],
    [2,3,{"v":1.5,"s":{"numFormat":"time"}}],
    [2,4,{"v":45000.25,"s":{"numFormat":"number"}}],
    [2,5,{"v":0.125,"s":{"numFormat":"percent"}}],
    [2,6,{"v":45000.25,"s":{"numFormat":"longDate"}}],
    [2,7,{"v":45000.25,"s":{"numFormat":"dateTime"}}],
    [2,8,{"v":12345.678,"s":{"numFormat":"scientific"}}],
    [2,9,{"v":3,"s":{"numFormat":"currency","decimals":0}}],
    [3,0,{"s":{"fillColor":"#123456"}}],
    [3,1,{"v":"wrapped","s":{"wrap":true,"fillColor":"#00ff00"}}],
    [3,2,{"v":"wrapped too","s":{"wrapText":true}}],
    [3,3,{"v":1,"s":{"fontSize":410,"textColor":"red","bold":"yes"}}],
    [3,4,{}]
  ]},
  {"name":"Second","cells":[[0,0,{"v":"two"}]]}
]})J");

// One export and one read serve every test of the suite.
class XlsxExportReadByOpenpyxl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { book_ = read_back(kDocument); }
  static json book_;
};
json XlsxExportReadByOpenpyxl::book_;

TEST_F(XlsxExportReadByOpenpyxl, KeepsSheetNamesValuesAndFormulas) {
  const json& book = book_;
  ASSERT_FALSE(book.contains("failure")) << book["failure"].get<std::string>();
  ASSERT_EQ(book["sheets"].size(), 2u);
  const json& first = book["sheets"][0];
  EXPECT_EQ(first["title"], "Marks – 1");
  EXPECT_EQ(book["sheets"][1]["title"], "Second");
  expect_cell(book["sheets"][1], "A1", {{"value", "two"}, {"type", "s"}});

  expect_cell(first, "B1", {{"value", 42.5}, {"type", "n"}});
  expect_cell(first, "C1", {{"value", true}, {"type", "b"}});
  // Text that looks like a formula stays text.
  expect_cell(first, "D1", {{"value", "=not a formula"}, {"type", "s"}});
  // A formula is written without its stored value.
  expect_cell(first, "A2", {{"value", "=SUM(B1:B3)"}, {"type", "f"}});
  expect_cell(first, "B2", {{"value", "=IF(C1,\"yes\",\"no\")"}, {"type", "f"}});
  // An entry with neither value nor style is not written at all.
  EXPECT_FALSE(first["cells"].contains("E4"));
}

TEST_F(XlsxExportReadByOpenpyxl, KeepsFontsFillsWrappingAndNumberFormats) {
  const json& book = book_;
  ASSERT_FALSE(book.contains("failure")) << book["failure"].get<std::string>();
  const json& sheet = book["sheets"][0];

  expect_cell(sheet, "A1",
              {{"value", "Name"},
               {"bold", true},
               {"italic", true},
               {"fontColour", "FFFF0000"},
               {"fontSize", 14},
               {"fontName", "Noto Serif"}});

  const struct {
    const char* at;
    const char* format;
    bool is_date;
  } formats[] = {
      {"A3", "@", false},
      {"B3", "yyyy-mm-dd", true},
      {"C3", "yyyy-mm-dd", true},
      {"D3", "h:mm:ss", true},
      {"E3", "0.00", false},
      {"F3", "0.00%", false},
      {"G3", "dddd, mmmm d, yyyy", true},
      {"H3", "yyyy-mm-dd hh:mm:ss", true},
      {"I3", "0.00E+00", false},
      {"J3", "General", false},  // currency has no code of its own
  };
  for (const auto& f : formats) {
    expect_cell(sheet, f.at, {{"numberFormat", f.format}, {"isDate", f.is_date}});
  }
  expect_cell(sheet, "B3", {{"value", "2023-03-15 06:00:00"}});
  expect_cell(sheet, "A3", {{"value", "007"}, {"type", "s"}});

  // A style-only entry is a blank cell that keeps its fill.
  expect_cell(sheet, "A4", {{"value", nullptr}, {"fill", "solid"}, {"fillColour", "FF123456"}});
  expect_cell(sheet, "B4", {{"wrap", true}, {"fill", "solid"}, {"fillColour", "FF00FF00"}});
  expect_cell(sheet, "C4", {{"wrap", true}, {"fill", nullptr}});
  // Values outside the style's ranges and types are left out.
  expect_cell(sheet, "D4",
              {{"value", 1}, {"fontSize", 11}, {"fontColour", nullptr}, {"bold", false}});
  expect_cell(sheet, "B1", {{"numberFormat", "General"}, {"bold", false}, {"fill", nullptr}});
}

// Borders and merges are among the things the page warns are lost in XLSX.
TEST_F(XlsxExportReadByOpenpyxl, LeavesOutBordersAndMerges) {
  const json& book = book_;
  ASSERT_FALSE(book.contains("failure")) << book["failure"].get<std::string>();
  const json& sheet = book["sheets"][0];
  EXPECT_EQ(sheet["merged"], json::array());
  expect_cell(sheet, "A1", {{"borders", json::array({nullptr, nullptr, nullptr, nullptr})}});
}

// A student's formulas with what our engine computed for them.
const json kComputedDocument = json::parse(R"J({"sheets":[
  {"name":"Marks","cells":[
    [0,0,{"f":"=AVERAGE(B1:C1)","cached":2.5}], [0,1,{"v":2}], [0,2,{"v":3}],
    [1,0,{"f":"=IF(A1>2,\"pass\",\"fail\")","cached":"pass"}],
    [1,1,{"f":"=A1>2","cached":true}], [1,2,{"f":"=A1<2","cached":false}],
    [1,3,{"f":"=1/0","cached":"#DIV/0!"}],
    [1,4,{"f":"=DATE(2026,12,15)","cached":46371,"s":{"numFormat":"date"}}]
  ]},
  {"name":"Lookups","cells":[[0,0,{"f":"=NA()","cached":"#N/A"}]]}
]})J");

// A reader that does not calculate sees our results with their types; one
// that does still finds the formulas and is asked to calculate them on load.
TEST(XlsxExportCachedResults, ReadersThatDoNotCalculateSeeTheComputedValues) {
  const json cached = read_back(kComputedDocument, true);
  ASSERT_FALSE(cached.contains("failure")) << cached["failure"].get<std::string>();
  const json& marks = cached["sheets"][0];
  expect_cell(marks, "A1", {{"value", 2.5}, {"type", "n"}});
  expect_cell(marks, "A2", {{"value", "pass"}, {"type", "s"}});
  expect_cell(marks, "B2", {{"value", true}, {"type", "b"}});
  expect_cell(marks, "C2", {{"value", false}, {"type", "b"}});
  expect_cell(marks, "D2", {{"value", "#DIV/0!"}, {"type", "e"}});
  expect_cell(marks, "E2", {{"value", "2026-12-15 00:00:00"}, {"isDate", true}});
  expect_cell(cached["sheets"][1], "A1", {{"value", "#N/A"}, {"type", "e"}});

  const json formulas = read_back(kComputedDocument);
  ASSERT_FALSE(formulas.contains("failure")) << formulas["failure"].get<std::string>();
  EXPECT_EQ(formulas["fullCalcOnLoad"], true);
  expect_cell(formulas["sheets"][0], "A1", {{"value", "=AVERAGE(B1:C1)"}, {"type", "f"}});
  expect_cell(formulas["sheets"][0], "B2", {{"value", "=A1>2"}, {"type", "f"}});
}

// Numbers that 16 significant digits would not keep, as openpyxl reads them
// from the cells and from the cached results of formulas. (openpyxl reads
// "-0" as the whole number 0, so the sign of -0 is checked in the file text.)
TEST(XlsxExportNumbers, ReadBackExactlyByOpenpyxl) {
  const double numbers[] = {0.1 + 0.2, 1.0 / 3, 9007199254740993.0, 5e-324, -0.0, 1e21, 2.675};
  json cells = json::array();
  for (std::size_t row = 0; row < std::size(numbers); ++row) {
    cells.push_back({row, 0, {{"v", numbers[row]}}});
    cells.push_back(
        {row, 1, {{"f", "=A" + std::to_string(row + 1) + "*1"}, {"cached", numbers[row]}}});
  }
  const json document = {{"sheets", {{{"name", "Numbers"}, {"cells", cells}}}}};
  const json book = read_back(document, true);
  ASSERT_FALSE(book.contains("failure")) << book["failure"].get<std::string>();
  const json& sheet = book["sheets"][0];
  for (std::size_t row = 0; row < std::size(numbers); ++row) {
    for (const char* column : {"A", "B"}) {
      const std::string at = column + std::to_string(row + 1);
      ASSERT_TRUE(sheet["cells"].contains(at)) << at;
      EXPECT_EQ(sheet["cells"][at]["value"].get<double>(), numbers[row]) << at;
      EXPECT_EQ(sheet["cells"][at]["type"], "n") << at;
    }
  }
}

// Defined names of both scopes and formulas with the markers of newer
// functions, as another reader finds them.
TEST(XlsxExportNames, ReadByOpenpyxlWithTheirScopes) {
  const json document = json::parse(R"J({
    "sheets":[{"id":"d","name":"Data","cells":[[0,0,{"v":2}],[0,1,{"f":"=CONCAT(Rate,\"%\")"}],
                                               [0,2,{"f":"=LET(x,Rate,x*Local)"}]]},
              {"id":"s","name":"Summary 2024","cells":[]}],
    "namedRanges":[
      {"name":"Rate","sheetId":"d","scope":"workbook","range":{"minRow":0,"maxRow":0,"minCol":0,"maxCol":0}},
      {"name":"Local","sheetId":"s","scope":"worksheet","scopeSheetId":"d","range":{"minRow":0,"maxRow":4,"minCol":1,"maxCol":2}},
      {"name":"Twice","sheetId":"d","scope":"workbook","formula":"=LAMBDA(n,n*2)"}
    ]})J");
  const json book = read_back(document);
  ASSERT_FALSE(book.contains("failure")) << book["failure"].get<std::string>();
  EXPECT_EQ(book["definedNames"], json::parse(R"J([
    {"name":"Rate","localSheetId":null,"value":"'Data'!$A$1"},
    {"name":"Local","localSheetId":0,"value":"'Summary 2024'!$B$1:$C$5"},
    {"name":"Twice","localSheetId":null,"value":"_xlfn.LAMBDA(_xlpm.n,_xlpm.n*2)"}
  ])J"));
  expect_cell(book["sheets"][0], "B1", {{"value", "=_xlfn.CONCAT(Rate,\"%\")"}});
  expect_cell(book["sheets"][0], "C1", {{"value", "=_xlfn.LET(_xlpm.x,Rate,_xlpm.x*Local)"}});
}

}  // namespace
}  // namespace vemra::formats
