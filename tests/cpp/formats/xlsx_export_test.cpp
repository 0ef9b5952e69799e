/*
 * Exports small JSON documents to XLSX bytes and checks the result from two sides. Exact fragments
 * are looked up in the XML parts of the archive, which pins what other programs will see, and the
 * same bytes go through import_workbook, whose JSON is compared with the document that went in.
 * The import does not return everything: cached results, blank cells and the cells a formula
 * spills into are missing after the round trip, so those are checked in the XML. The fixture moves
 * TMPDIR for the length of each test, and the last two tests cover the documents that the export
 * refuses, with their messages.
 */
#include "formats/xlsx_export.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "formats/workbook_import.h"
#include "formats/zip_archive.h"

namespace vemra::formats {
namespace {

using nlohmann::json;

// Points the temporary folder at a fresh directory so each test can see that
// the export leaves nothing behind.
class XlsxExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // temp_directory_path itself reads TMPDIR, so the path is worked out before the variable
    // changes. The process id keeps test processes that run side by side out of each other's
    // folder; tests within one process reuse the same path in turn, because TearDown removes it.
    scratch_ = std::filesystem::temp_directory_path() /
               ("vemra-export-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch_);
    // The old value is copied before setenv replaces it, since the pointer from getenv may not
    // outlive the change.
    if (const char* tmp = std::getenv("TMPDIR")) saved_ = tmp;
    ::setenv("TMPDIR", scratch_.c_str(), 1);
  }
  void TearDown() override {
    // This has to run before remove_all, which would wipe the evidence. It is an EXPECT and not an
    // ASSERT so that a failure still lets the lines below restore TMPDIR and delete the folder;
    // otherwise the next test would build its folder inside this one's path.
    EXPECT_TRUE(std::filesystem::is_empty(scratch_)) << "temporary files left behind";
    if (saved_) {
      ::setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    std::filesystem::remove_all(scratch_);
  }

  std::filesystem::path scratch_;
  // Empty means TMPDIR was not set at all, which TearDown restores with unsetenv rather than by
  // setting an empty string.
  std::optional<std::string> saved_;
};

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// export the test is already marked as failed and goes on with an empty vector.
std::vector<std::uint8_t> export_ok(const json& document) {
  auto result = export_xlsx(document);
  EXPECT_TRUE(result.has_value()) << (result.has_value() ? "" : result.error());
  return result.has_value() ? result.value() : std::vector<std::uint8_t>();
}

// Returns the unpacked text of one archive part, or an empty string when the bytes do not open as
// an archive or the part is absent. A search for an expected fragment then fails as it should, but
// a check that something is absent would pass on the empty text, so pair it with a check for
// something present.
std::string entry_text(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  auto archive = ZipArchive::open(bytes);
  if (!archive.has_value()) return "";
  const auto index = archive.value().find(name);
  if (!index) return "";
  std::string text;
  InflateBudget budget(1 << 24);
  (void)archive.value().stream_entry(
      *index, budget, [&](std::string_view chunk) -> std::expected<void, std::string> {
        // The part can arrive in several pieces, so they are joined before anything is searched; a
        // fragment may lie across two of them.
        text += chunk;
        // An expected<void> built from empty braces holds success, so the callback reports no
        // error for any chunk.
        return {};
      });
  return text;
}

TEST_F(XlsxExport, WritesSheetsValuesAndFormulasThatReadBack) {
  const json document = json::parse(R"J({"sheets":[
    {"name":"Marks","cells":[
      [0,0,{"v":"Name"}], [0,1,{"v":42.5}], [0,2,{"v":true}],
      [1,0,{"f":"=SUM(B1:B3)","v":7}], [1,1,{"v":"=not a formula"}],
      [2,0,{"v":""}], [2,1,{"v":45000,"s":{"numFormat":"dateTime"}}],
      [1048575,16383,{"v":1}]
    ]},
    {"name":"Second sheet","cells":[]}
  ]})J");
  // The last entry of the first sheet, row 1048575 and column 16383 counted from 0, is XFD1048576,
  // the last cell an XLSX sheet can have.
  const auto bytes = export_ok(document);
  auto imported = import_workbook(bytes, "xlsx", "Back");
  ASSERT_TRUE(imported.has_value()) << imported.error();
  const json& sheets = imported.value()["sheets"];
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0]["name"], "Marks");
  EXPECT_EQ(sheets[1]["name"], "Second sheet");
  // The differences from the input are intended. The formula comes back without its 7, because "v"
  // beside "f" is not a cached result; the cell with an empty text is gone; and texts gain the
  // "text" number format, which is how "=not a formula" remains a text.
  EXPECT_EQ(sheets[0]["cells"], json::parse(R"J([
    [0,0,{"v":"Name","s":{"numFormat":"text"}}], [0,1,{"v":42.5}], [0,2,{"v":true}],
    [1,0,{"f":"=SUM(B1:B3)"}], [1,1,{"v":"=not a formula","s":{"numFormat":"text"}}],
    [2,1,{"v":45000,"s":{"numFormat":"dateTime"}}],
    [1048575,16383,{"v":1}]
  ])J"));
}

// Before 1900-03-01 the file counts one day less than we do (it counts a
// 1900-02-29); only numbers shown as calendar dates convert (a time of day
// has no date part, so it keeps its number), and they come back as they were.
TEST_F(XlsxExport, WritesDatesBeforeMarch1900AsTheFileCountsThem) {
  // Serials below 61 lose one day when the format shows a date: 2 becomes 1, 60 becomes 59 and
  // 30.25 becomes 29.25, while 61 stays 61. The shift may go below zero, as 0.5 becomes -0.5. The
  // three 59s without a date part stay 59, and the cached result of a formula shifts like a plain
  // value, 16 to 15.
  const struct {
    const char* at;
    const char* record;
    const char* written;  // the number in the file
  } cases[] = {
      {"A1", R"J({"v":2,"s":{"numFormat":"date"}})J", "<v>1</v>"},  // 1900-01-01
      {"A2", R"J({"v":60,"s":{"numFormat":"shortDate"}})J", "<v>59</v>"},
      {"A3", R"J({"v":61,"s":{"numFormat":"longDate"}})J", "<v>61</v>"},
      {"A4", R"J({"v":30.25,"s":{"numFormat":"dateTime"}})J", "<v>29.25</v>"},
      {"A5", R"J({"v":1,"s":{"numFormat":"date"}})J", "<v>0</v>"},
      {"A6", R"J({"v":0.5,"s":{"numFormat":"dateTime"}})J", "<v>-0.5</v>"},
      {"A7", R"J({"v":59})J", "<v>59</v>"},
      {"A8", R"J({"v":59,"s":{"numFormat":"number"}})J", "<v>59</v>"},
      {"A9", R"J({"v":59,"s":{"numFormat":"time"}})J", "<v>59</v>"},
      {"A10", R"J({"f":"=DATE(1900,1,15)","cached":16,"s":{"numFormat":"date"}})J",
       "<f>DATE(1900,1,15)</f><v>15</v>"},
  };
  // Case i goes to row i of column A, so the "at" of each case must match its position in the
  // table: a case inserted in the middle means renumbering those after it.
  json cells = json::array();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    cells.push_back(json::array({i, 0, json::parse(cases[i].record)}));
  }
  const json document = {{"sheets", json::array({{{"name", "Dates"}, {"cells", cells}}})}};
  const auto bytes = export_ok(document);
  const std::string sheet = entry_text(bytes, "xl/worksheets/sheet1.xml");
  for (const auto& c : cases) {
    // The closing quote is part of the search, otherwise "A1" could also match the start of "A10".
    const auto at = sheet.find(std::string("<c r=\"") + c.at + "\"");
    ASSERT_NE(at, std::string::npos) << c.at << "\n" << sheet;
    // Cutting the text at the end of this cell keeps a number written for a neighbour from
    // satisfying the check.
    const std::string cell = sheet.substr(at, sheet.find("</c>", at) - at);
    EXPECT_NE(cell.find(c.written), std::string::npos) << c.at << ": " << cell;
  }

  auto imported = import_workbook(bytes, "xlsx", "Back");
  ASSERT_TRUE(imported.has_value()) << imported.error();
  const json& back = imported.value()["sheets"][0]["cells"];
  ASSERT_EQ(back.size(), std::size(cases));
  // Stops one short of the end: the last case is a formula, whose record has no "v" to compare, so
  // a new case with a plain value belongs before it.
  for (std::size_t i = 0; i + 1 < std::size(cases); ++i) {
    EXPECT_EQ(back[i][2]["v"], json::parse(cases[i].record)["v"]) << cases[i].at;
  }
}

// Export and import count early days by one rule: every date and date-time
// from our 0 (1899-12-30) to 61 (1900-03-01) comes back as it was written,
// and no two are written as the same number.
TEST_F(XlsxExport, DatesUpTo1900March1ComeBackAsTheyWere) {
  std::vector<double> serials;
  // Half days from 0 to 61 in steps of 0.5, which makes 123 serials; the halves are exact in
  // binary, so they test the day count without rounding.
  for (int half = 0; half <= 122; ++half) serials.push_back(half / 2.0);
  // Fractions that are not exact in binary, several of them close to a whole day or to the point
  // where the shift ends. They catch a bare shift by one day: in doubles 0.1 - 1 + 1 gives
  // 0.09999999999999998, which the exact comparison below would reject.
  for (const double odd : {0.1, 0.3, 0.999, 1.1, 29.7, 59.9, 60.1, 60.999}) serials.push_back(odd);
  json cells = json::array();
  std::size_t row = 0;
  // The whole list is written once per format, so the 131 serials fill 262 rows: the first 131 as
  // "date", the rest as "dateTime".
  for (const char* format : {"date", "dateTime"}) {
    for (const double serial : serials) {
      cells.push_back(json::array({row++, 0, {{"v", serial}, {"s", {{"numFormat", format}}}}}));
    }
  }
  const json document = {{"sheets", json::array({{{"name", "Early"}, {"cells", cells}}})}};
  const auto bytes = export_ok(document);
  const std::string sheet = entry_text(bytes, "xl/worksheets/sheet1.xml");
  std::set<std::string> written;
  // Looks at the "date" rows alone. The "dateTime" rows hold the same serials again, so their
  // numbers would repeat and the check for distinct values would fail.
  for (std::size_t i = 0; i < serials.size(); ++i) {
    const auto at = sheet.find("<c r=\"A" + std::to_string(i + 1) + "\"");
    ASSERT_NE(at, std::string::npos);
    const auto value = sheet.find("<v>", at);
    // Adding 3 skips the "<v>" tag itself, and the length subtracts the same 3, which leaves just
    // the digits.
    const std::string number = sheet.substr(value + 3, sheet.find("</v>", value) - value - 3);
    // Comparing the texts is enough: insert reports false when an earlier serial already produced
    // the same number, and two such serials could not both come back right.
    EXPECT_TRUE(written.insert(number).second)
        << serials[i] << " is written as " << number << " too";
  }

  auto imported = import_workbook(bytes, "xlsx", "Back");
  ASSERT_TRUE(imported.has_value()) << imported.error();
  const json& back = imported.value()["sheets"][0]["cells"];
  ASSERT_EQ(back.size(), cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(back[i][2]["v"].get<double>(), cells[i][2]["v"].get<double>())
        << cells[i][2]["s"]["numFormat"] << " " << cells[i][2]["v"];
  }
}

// Each formula's computed result is its cached value, with the cell type of
// the result; the file still asks readers to calculate it all on load.
TEST_F(XlsxExport, WritesComputedResultsAsCachedValues) {
  const json document = json::parse(R"J({"sheets":[
    {"name":"S","cells":[
      [0,0,{"f":"=AVERAGE(B1:C1)","cached":2.5}], [0,1,{"v":2}], [0,2,{"v":3}],
      [1,0,{"f":"=IF(B1>1,\"pass\",\"fail\")","cached":"pass","s":{"bold":true}}],
      [1,1,{"f":"=B1>1","cached":true}], [1,2,{"f":"=B1<1","cached":false,"s":{"bold":true}}],
      [1,3,{"f":"=1/0","cached":"#DIV/0!"}], [1,4,{"f":"=A1","cached":"#CYCLE!"}],
      [1,5,{"f":"=SUM(B1)"}], [1,6,{"f":"=B1>1","cached":true}], [1,6,{"f":"=\"t\"","cached":"t"}]
    ]},
    {"name":"T","cells":[[0,0,{"f":"=NA()","cached":"#N/A"}]]}
  ]})J");
  // Cell [1,6] is given twice, first as true and then as the text "t"; the expected G2 shows that
  // the later entry replaces the earlier one. F2 has no cached result and is written with 0.
  const auto bytes = export_ok(document);
  const std::string first = entry_text(bytes, "xl/worksheets/sheet1.xml");
  const std::string second = entry_text(bytes, "xl/worksheets/sheet2.xml");
  // Each fragment is a whole cell element, so an extra or missing style or type attribute fails
  // too. A2 and C2 share s="1" because both are bold and nothing else.
  for (const std::string cell : {
           "<c r=\"A1\"><f>AVERAGE(B1:C1)</f><v>2.5</v></c>",
           "<c r=\"A2\" s=\"1\" t=\"str\"><f>IF(B1&gt;1,\"pass\",\"fail\")</f><v>pass</v></c>",
           "<c r=\"B2\" t=\"b\"><f>B1&gt;1</f><v>1</v></c>",
           "<c r=\"C2\" s=\"1\" t=\"b\"><f>B1&lt;1</f><v>0</v></c>",
           "<c r=\"D2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>",
           // No such error in the file format: the text stays text.
           "<c r=\"E2\" t=\"str\"><f>A1</f><v>#CYCLE!</v></c>",
           "<c r=\"F2\"><f>SUM(B1)</f><v>0</v></c>",
           "<c r=\"G2\" t=\"str\"><f>\"t\"</f><v>t</v></c>",
       }) {
    EXPECT_NE(first.find(cell), std::string::npos) << cell << "\n" << first;
  }
  // Both sheets have a formula in A1 with different results, so a result stored by cell address
  // alone, without its sheet, would show up here.
  EXPECT_NE(second.find("<c r=\"A1\" t=\"e\"><f>NA()</f><v>#N/A</v></c>"), std::string::npos)
      << second;
  EXPECT_NE(entry_text(bytes, "xl/workbook.xml").find("fullCalcOnLoad=\"1\""), std::string::npos);
}

// A spilling formula is an array formula over its area, whatever the order of
// the entries: the cells of the area keep their own values and styles, an
// area cell without a value stays blank, and the formula's own result keeps
// its type. Our import reads the formulas back at their cells only.
TEST_F(XlsxExport, WritesSpillingFormulasAsArrayFormulasOverTheirAreas) {
  const json document = json::parse(R"J({"sheets":[{"name":"S","cells":[
    [1,0,{"v":24,"s":{"bold":true}}], [2,0,{"v":14}],
    [0,0,{"f":"=B1:B3*2","cached":8,"spill":{"rows":3,"cols":1}}],
    [0,1,{"v":4}], [1,1,{"v":12}], [2,1,{"v":7}],
    [0,2,{"f":"=\"a&\"&B1:B2","cached":"a&4","spill":{"rows":2,"cols":1}}],
    [4,0,{"f":"=B1:B3>5","cached":false,"spill":{"rows":3,"cols":1}}],
    [5,0,{"v":true}], [6,0,{"v":true}],
    [8,0,{"f":"=B1:B3*2","cached":"#SPILL!","spill":{"rows":1,"cols":1}}], [9,0,{"v":"x"}]
  ]}]})J");
  // The entries for A2 and A3 come before the formula in A1 whose area holds them, so the export
  // cannot rely on meeting the formula first. The area follows from the cell and the spill size:
  // A5 with 3 rows and 1 column gives A5:A7, and a 1 by 1 spill gives the single reference A9.
  const auto bytes = export_ok(document);
  const std::string sheet = entry_text(bytes, "xl/worksheets/sheet1.xml");
  // C2 lies in the area of C1 but has no entry, and is still written as an empty cell. In A1 and
  // the other formulas, cm="1" is the index, counted from 1, of a cell metadata record in
  // xl/metadata.xml.
  for (const std::string cell : {
           "<c r=\"A1\" cm=\"1\"><f t=\"array\" ref=\"A1:A3\">B1:B3*2</f><v>8</v></c>",
           "<c r=\"A2\" s=\"1\"><v>24</v></c>",
           "<c r=\"A3\"><v>14</v></c>",
           "<c r=\"C1\" t=\"str\" cm=\"1\"><f t=\"array\" ref=\"C1:C2\">\"a&amp;\"&amp;B1:B2</f>"
           "<v>a&amp;4</v></c>",
           "<c r=\"C2\"/>",
           "<c r=\"A5\" t=\"b\" cm=\"1\"><f t=\"array\" ref=\"A5:A7\">B1:B3&gt;5</f><v>0</v></c>",
           "<c r=\"A9\" t=\"str\" cm=\"1\"><f t=\"array\" ref=\"A9\">B1:B3*2</f><v>#SPILL!</v></c>",
       }) {
    EXPECT_NE(sheet.find(cell), std::string::npos) << cell << "\n" << sheet;
  }
  // The metadata that cm points to must carry this flag, which marks the formula as a dynamic
  // array; without it a spreadsheet program treats it as an old fixed array formula.
  EXPECT_NE(entry_text(bytes, "xl/metadata.xml").find("fDynamic=\"1\""), std::string::npos);

  auto imported = import_workbook(bytes, "xlsx", "Back");
  ASSERT_TRUE(imported.has_value()) << imported.error();
  // The 24 and 14 below A1 are missing because they are results of its formula, not typed values.
  // The "x" in A10 lies outside the one-cell area of A9, so it returns.
  EXPECT_EQ(imported.value()["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"f":"=B1:B3*2"}], [0,1,{"v":4}], [0,2,{"f":"=\"a&\"&B1:B2"}],
    [1,1,{"v":12}], [2,1,{"v":7}],
    [4,0,{"f":"=B1:B3>5"}], [8,0,{"f":"=B1:B3*2"}], [9,0,{"v":"x","s":{"numFormat":"text"}}]
  ])J"));
}

// Numbers the library would write with 16 digits, and their shortest exact
// texts; -0 keeps its sign, and 2^53 + 1 is the double 2^53.
TEST_F(XlsxExport, WritesEachNumberAsItsShortestExactText) {
  // The table covers the edges of a double: 5e-324 is the smallest positive one and
  // 1.7976931348623157e308 the largest. 0.1 + 0.2 needs 17 digits, since 16 would give 0.3, a
  // different number.
  const struct {
    double value;
    const char* text;
  } numbers[] = {
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
      {9007199254740993.0, "9007199254740992"},
      {5e-324, "5e-324"},
      {-0.0, "-0"},
      {1e21, "1e+21"},
      {123456.789, "123456.789"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
  };
  json cells = json::array();
  for (std::size_t row = 0; row < std::size(numbers); ++row) {
    // Each number is written twice, as a plain value in column A and as the cached result of a
    // formula in column B, so that both ways into the file are checked.
    cells.push_back({row, 0, {{"v", numbers[row].value}}});
    cells.push_back(
        {row, 1, {{"f", "=A" + std::to_string(row + 1)}, {"cached", numbers[row].value}}});
  }
  const auto bytes = export_ok({{"sheets", {{{"name", "N"}, {"cells", cells}}}}});
  const std::string sheet = entry_text(bytes, "xl/worksheets/sheet1.xml");
  for (std::size_t row = 0; row < std::size(numbers); ++row) {
    const std::string at = std::to_string(row + 1);
    const std::string text = numbers[row].text;
    EXPECT_NE(sheet.find("<c r=\"A" + at + "\"><v>" + text + "</v></c>"), std::string::npos)
        << text;
    EXPECT_NE(sheet.find("<f>A" + at + "</f><v>" + text + "</v></c>"), std::string::npos) << text;
  }
  auto imported = import_workbook(bytes, "xlsx", "Back");
  ASSERT_TRUE(imported.has_value()) << imported.error();
  const json& back = imported.value()["sheets"][0]["cells"];
  for (const json& entry : back) {
    // Column B is skipped because its formulas come back without their cached numbers. The row of
    // an entry is its index in the table.
    if (entry[1] != 0) continue;
    const double expected = numbers[entry[0].get<std::size_t>()].value;
    const double read = entry[2]["v"].get<double>();
    EXPECT_EQ(read, expected) << entry.dump();
    // The comparison above treats 0.0 and -0.0 as equal, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(read), std::signbit(expected)) << entry.dump();
  }
}

// Readers decode "_xHHHH_" in the texts of the file, so a text that holds one
// is written with its underscore escaped, and reads back as typed.
TEST_F(XlsxExport, EscapesTextsThatReadersWouldDecode) {
  // The first four texts hold sequences a reader would decode: "_x005F_" is the escape for the
  // underscore itself, "a_x0041_x0042_b" has two candidates sharing an underscore, and "_x00e9_"
  // uses lowercase digits. The last text has a capital X, too few digits and letters that are not
  // hexadecimal, so it must stay as it is.
  const char* texts[] = {"_x0041_ nije A", "_x005F_", "a_x0041_x0042_b", "_x00e9_",
                         "_X0041_ _x41_ _xZZZZ_"};
  json cells = json::array();
  for (std::size_t row = 0; row < std::size(texts); ++row) {
    cells.push_back({row, 0, {{"v", texts[row]}}});
  }
  // The cached text of a formula goes into the sheet part and not into the shared strings, so its
  // escaping is checked separately, as is that of the sheet name in the workbook part.
  cells.push_back({0, 1, {{"f", "=A1"}, {"cached", "_x0041_ nije A"}}});
  const json document = {{"sheets", {{{"name", "Q_x0041_"}, {"cells", cells}}}}};
  const auto bytes = export_ok(document);
  const std::string strings = entry_text(bytes, "xl/sharedStrings.xml");
  // A reader turns "_x005F_" into "_" and leaves the following "x0041_" alone, which gives back
  // the typed "_x0041_".
  EXPECT_NE(strings.find("<t>_x005F_x0041_ nije A</t>"), std::string::npos) << strings;
  EXPECT_NE(strings.find("<t>_x005F_x005F_</t>"), std::string::npos) << strings;
  EXPECT_NE(strings.find("<t>_X0041_ _x41_ _xZZZZ_</t>"), std::string::npos) << strings;
  EXPECT_NE(entry_text(bytes, "xl/worksheets/sheet1.xml").find("<v>_x005F_x0041_ nije A</v>"),
            std::string::npos);
  EXPECT_NE(entry_text(bytes, "xl/workbook.xml").find("<sheet name=\"Q_x005F_x0041_\""),
            std::string::npos);

  auto imported = import_workbook(bytes, "xlsx", "Back");
  ASSERT_TRUE(imported.has_value()) << imported.error();
  EXPECT_EQ(imported.value()["sheets"][0]["name"], "Q_x0041_");
  for (const json& entry : imported.value()["sheets"][0]["cells"]) {
    if (entry[1] == 0) EXPECT_EQ(entry[2]["v"], texts[entry[0].get<std::size_t>()]);
  }
}

// Newer functions carry the markers other programs need to know them; the
// import takes them off, so the formulas come back as typed.
TEST_F(XlsxExport, WritesFunctionMarkersThatTheImportRemoves) {
  // Three markers appear: "_xlfn." before newer functions, "_xlfn._xlws." before SORT and FILTER,
  // and "_xlpm." before the names that LET and LAMBDA define, at each use. The old STDEV gets none
  // although STDEV.S does, and a marker inside a quoted text is left alone both ways.
  const struct {
    const char* formula;
    const char* written;
  } formulas[] = {
      {"=CONCAT(A1,\"-\",TEXTJOIN(\",\",TRUE,A1:A2))",
       "_xlfn.CONCAT(A1,\"-\",_xlfn.TEXTJOIN(\",\",TRUE,A1:A2))"},
      {"=IFS(A1>1,\"big\",TRUE,\"small\")", "_xlfn.IFS(A1&gt;1,\"big\",TRUE,\"small\")"},
      {"=XLOOKUP(2,A1:A2,B1:B2)", "_xlfn.XLOOKUP(2,A1:A2,B1:B2)"},
      {"=SUM(SORT(A1:A2))+SUM(FILTER(A1:A2,A1:A2>1))",
       "SUM(_xlfn._xlws.SORT(A1:A2))+SUM(_xlfn._xlws.FILTER(A1:A2,A1:A2&gt;1))"},
      {"=LET(x,A1,y,x*2,x+y)", "_xlfn.LET(_xlpm.x,A1,_xlpm.y,_xlpm.x*2,_xlpm.x+_xlpm.y)"},
      {"=SUM(MAP(A1:A2,LAMBDA(v,v^2)))", "SUM(_xlfn.MAP(A1:A2,_xlfn.LAMBDA(_xlpm.v,_xlpm.v^2)))"},
      {"=STDEV.S(A1:A2)+STDEV(A1:A2)", "_xlfn.STDEV.S(A1:A2)+STDEV(A1:A2)"},
      {"=\"_xlfn.CONCAT(\"&SUM(A1:A2)", "\"_xlfn.CONCAT(\"&amp;SUM(A1:A2)"},
  };
  // Values for A1:B2, the cells the formulas refer to. The formulas go into column D, one per row,
  // which keeps them clear of these inputs.
  json cells = {{0, 0, {{"v", 1}}}, {1, 0, {{"v", 2}}}, {0, 1, {{"v", 3}}}, {1, 1, {{"v", 4}}}};
  for (std::size_t n = 0; n < std::size(formulas); ++n) {
    cells.push_back({n, 3, {{"f", formulas[n].formula}}});
  }
  const auto bytes = export_ok({{"sheets", {{{"name", "F"}, {"cells", cells}}}}});
  const std::string sheet = entry_text(bytes, "xl/worksheets/sheet1.xml");
  for (const auto& f : formulas) {
    // Searching with both tags makes the match cover the full formula, so a marker too many at
    // either end fails as well.
    EXPECT_NE(sheet.find(std::string("<f>") + f.written + "</f>"), std::string::npos) << f.formula;
  }
  auto imported = import_workbook(bytes, "xlsx", "Back");
  ASSERT_TRUE(imported.has_value()) << imported.error();
  for (const json& entry : imported.value()["sheets"][0]["cells"]) {
    if (entry[1] == 3) EXPECT_EQ(entry[2]["f"], formulas[entry[0].get<std::size_t>()].formula);
  }
}

// Names of a range and of a formula, of either scope, in the workbook part;
// names the format does not accept, names of a missing sheet and repeats are left out.
TEST_F(XlsxExport, WritesTheDefinedNamesItCan) {
  const json document = json::parse(R"J({
    "sheets":[{"id":"d","name":"Data","cells":[[0,0,{"v":1}]]},
              {"id":"q","name":"It's Q1.2024","cells":[]}],
    "namedRanges":[
      {"name":"Rate","sheetId":"d","scope":"workbook","range":{"minRow":0,"maxRow":0,"minCol":1,"maxCol":1}},
      {"name":"Marks","sheetId":"q","scope":"workbook","range":{"minRow":1,"maxRow":9,"minCol":2,"maxCol":0}},
      {"name":"Local","sheetId":"d","scope":"worksheet","scopeSheetId":"q","range":{"minRow":0,"maxRow":2,"minCol":0,"maxCol":0}},
      {"name":"Double","sheetId":"d","scope":"workbook","formula":"=LAMBDA(x,x*2)"},
      {"name":"Small","sheetId":"d","scope":"worksheet","formula":"='Data'!$A$1<5"},
      {"name":"_x0041_b","sheetId":"d","range":{"minRow":0,"maxRow":0,"minCol":0,"maxCol":0}},
      {"name":"rate","sheetId":"d","scope":"workbook","formula":"=2"},
      {"name":"has space","sheetId":"d","formula":"=1"},
      {"name":"A1","sheetId":"d","formula":"=1"},
      {"name":"R2C3","sheetId":"d","formula":"=1"},
      {"name":"TRUE","sheetId":"d","formula":"=1"},
      {"name":"Lost","sheetId":"gone","formula":"=1"},
      {"name":"Empty","sheetId":"d","formula":"="},
      "not a name"
    ]})J");
  // Left out here are "rate", which repeats "Rate" in another case; "has space"; "A1" and "R2C3",
  // which read as cell references; "TRUE"; "Lost", whose sheet does not exist; "Empty", with
  // nothing after its equals sign; and the entry that is not an object.
  const auto bytes = export_ok(document);
  const std::string workbook = entry_text(bytes, "xl/workbook.xml");
  // The fragment runs from the end of the sheets to calcPr, so an additional name or another order
  // fails. In it, the reversed columns 2 to 0 of "Marks" become $A to $C, the quote in the sheet
  // name is doubled, and localSheetId is the position of the sheet counted from 0. "Small" has
  // worksheet scope but no scopeSheetId, so it takes its own sheet.
  EXPECT_NE(
      workbook.find("</sheets><definedNames>"
                    "<definedName name=\"Rate\">'Data'!$B$1</definedName>"
                    "<definedName name=\"Marks\">'It''s Q1.2024'!$A$2:$C$10</definedName>"
                    "<definedName name=\"Local\" localSheetId=\"1\">'Data'!$A$1:$A$3</definedName>"
                    "<definedName name=\"Double\">_xlfn.LAMBDA(_xlpm.x,_xlpm.x*2)</definedName>"
                    "<definedName name=\"Small\" localSheetId=\"0\">'Data'!$A$1&lt;5</definedName>"
                    "<definedName name=\"_x005F_x0041_b\">'Data'!$A$1</definedName>"
                    "</definedNames><calcPr"),
      std::string::npos)
      << workbook;
  // Opened again, they are the names written.
  auto back = import_workbook(bytes, "xlsx", "Back");
  ASSERT_TRUE(back.has_value()) << back.error();
  // The import gives the sheets new ids by position, so "d" is now "import-1" and "q" is
  // "import-2". It also spells out what the input left open: the scope of "_x0041_b" and the scope
  // sheet of "Small".
  EXPECT_EQ(back.value()["namedRanges"], json::parse(R"J([
    {"name":"Rate","sheetId":"import-1","scope":"workbook","range":{"minRow":0,"maxRow":0,"minCol":1,"maxCol":1}},
    {"name":"Marks","sheetId":"import-2","scope":"workbook","range":{"minRow":1,"maxRow":9,"minCol":0,"maxCol":2}},
    {"name":"Local","sheetId":"import-1","scope":"worksheet","scopeSheetId":"import-2",
     "range":{"minRow":0,"maxRow":2,"minCol":0,"maxCol":0}},
    {"name":"Double","sheetId":"import-1","scope":"workbook","formula":"=LAMBDA(x,x*2)"},
    {"name":"Small","sheetId":"import-1","scope":"worksheet","scopeSheetId":"import-1",
     "formula":"='Data'!$A$1<5"},
    {"name":"_x0041_b","sheetId":"import-1","scope":"workbook","range":{"minRow":0,"maxRow":0,"minCol":0,"maxCol":0}}
  ])J"));
  EXPECT_FALSE(back.value().contains("importedNamesLeftOut"));
}

TEST_F(XlsxExport, WritesTheCellFormatsOfTheStyle) {
  const json document = json::parse(R"J({"sheets":[{"name":"S","cells":[
    [0,0,{"v":1,"s":{"textColor":"#FF0000","fillColor":"#00ff00","bold":true,"italic":true,
                      "wrap":true,"fontSize":14,"fontFamily":"Noto Serif","numFormat":"percent"}}],
    [0,1,{"v":2,"s":{"numFormat":"longDate","wrapText":true,"textColor":"#000000"}}],
    [0,2,{"v":3,"s":{"numFormat":"currency","fontSize":410,"bold":"yes","textColor":"red"}}],
    [0,3,{"s":{"fillColor":"#123456"}}],
    [0,4,{}],
    [0,5,{"v":""}]
  ]}]})J");
  // The third cell has a size of 410, a "bold" that is a string and a colour that is not in hex
  // form. Each is dropped by itself, and the export still succeeds.
  const auto bytes = export_ok(document);
  const std::string styles = entry_text(bytes, "xl/styles.xml");
  const std::string sheet = entry_text(bytes, "xl/worksheets/sheet1.xml");
  EXPECT_NE(styles.find("formatCode=\"0.00%\""), std::string::npos) << styles;
  EXPECT_NE(styles.find("formatCode=\"dddd, mmmm d, yyyy\""), std::string::npos);
  // Colours are stored as alpha, red, green and blue in capitals, so "#FF0000" becomes FFFF0000
  // and "#00ff00" becomes FF00FF00. These searches cover the whole styles part, so they show that
  // a format exists, not which cell uses it.
  EXPECT_NE(styles.find("FFFF0000"), std::string::npos);
  EXPECT_NE(styles.find("FF00FF00"), std::string::npos);
  EXPECT_NE(styles.find("FF123456"), std::string::npos);
  EXPECT_NE(styles.find("FF000000"), std::string::npos);
  EXPECT_NE(styles.find("<b/>"), std::string::npos);
  EXPECT_NE(styles.find("<i/>"), std::string::npos);
  EXPECT_NE(styles.find("wrapText=\"1\""), std::string::npos);
  EXPECT_NE(styles.find("<sz val=\"14\"/>"), std::string::npos);
  EXPECT_NE(styles.find("Noto Serif"), std::string::npos);
  EXPECT_EQ(styles.find("410"), std::string::npos);
  // The style-only cell is a blank carrying its fill; the bare ones are not written.
  EXPECT_NE(sheet.find("<c r=\"D1\" s="), std::string::npos) << sheet;
  // Neither an empty record nor an empty text without a style produces a cell.
  EXPECT_EQ(sheet.find("r=\"E1\""), std::string::npos);
  EXPECT_EQ(sheet.find("r=\"F1\""), std::string::npos);
  // currency has no format code of its own: General.
  EXPECT_EQ(styles.find("\"$\""), std::string::npos);
}

TEST_F(XlsxExport, RefusesDocumentsOutsideItsLimits) {
  json many = {{"sheets", json::array()}};
  // 129 sheets, one more than the limit, each valid in itself so that the count is the sole reason
  // for refusal.
  for (int n = 0; n < 129; ++n) {
    many["sheets"].push_back({{"name", "S" + std::to_string(n)}, {"cells", json::array()}});
  }
  json too_many_cells =
      json::parse(R"J({"sheets":[{"name":"A","cells":[]},{"name":"B","cells":[]}]})J");
  too_many_cells["sheets"][0]["cells"] = json::array();
  // Together the two sheets have 200,000 + 50,001 = 250,001 entries, one over the limit, while
  // neither exceeds it alone: the count has to run across the workbook. Entries without a record
  // count too.
  for (int n = 0; n < 200'000; ++n)
    too_many_cells["sheets"][0]["cells"].push_back(json::array({n, 0}));
  for (int n = 0; n < 50'001; ++n)
    too_many_cells["sheets"][1]["cells"].push_back(json::array({n, 0}));

  // Rows and columns must be whole numbers in JSON form, so 3.0 and "1" are refused. 4294967296
  // does not fit in 32 bits and is an invalid row, while 4294967295 fits and is refused as outside
  // the sheet instead.
  const struct {
    json document;
    const char* message;
  } cases[] = {
      {json::parse("{}"), "Workbook has no sheets."},
      {json::parse(R"J({"sheets":{}})J"), "Workbook has no sheets."},
      {json::parse("[]"), "Workbook has no sheets."},
      {json::parse(R"J({"sheets":[]})J"), "The workbook must have between 1 and 128 worksheets."},
      {many, "The workbook must have between 1 and 128 worksheets."},
      {json::parse(R"J({"sheets":[{"cells":[]}]})J"), "Worksheet has no name."},
      {json::parse(R"J({"sheets":[{"name":3,"cells":[]}]})J"), "Worksheet has no name."},
      {json::parse(R"J({"sheets":[{"name":"S"}]})J"), "Worksheet has no cells array."},
      {too_many_cells, "The workbook exceeds the 250,000-cell limit of this build."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[3.0,0,{"v":1}]]}]})J"),
       "Invalid cell row."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[-1,0,{"v":1}]]}]})J"), "Invalid cell row."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[["1",0,{"v":1}]]}]})J"),
       "Invalid cell row."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[4294967296,0]]}]})J"), "Invalid cell row."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[0]]}]})J"), "Invalid cell column."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[0,0.5]]}]})J"), "Invalid cell column."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[1048576,0,{"v":1}]]}]})J"),
       "A cell lies outside the supported sheet dimensions."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[0,16384,{"v":1}]]}]})J"),
       "A cell lies outside the supported sheet dimensions."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[[4294967295,0]]}]})J"),
       "A cell lies outside the supported sheet dimensions."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[
         [1048575,0,{"f":"=B1:B2","spill":{"rows":2,"cols":1}}]]}]})J"),
       "A cell lies outside the supported sheet dimensions."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[
         [0,0,{"f":"=B1:B2","spill":{"rows":1048576,"cols":16384}}]]}]})J"),
       "The workbook exceeds the 250,000-cell limit of this build."},
      {json::parse(R"J({"sheets":[{"name":"S","cells":[
         [0,0,{"f":"=B1:B2","spill":{"rows":200000,"cols":1}}],
         [0,1,{"f":"=B1:B2","spill":{"rows":50003,"cols":1}}]]}]})J"),
       "The workbook exceeds the 250,000-cell limit of this build."},
  };
  // Spill areas count as cells. A full-sheet area is 1048576 * 16384 = 2^34 cells, which would
  // wrap to 0 in 32 bits and slip under the limit. The two smaller areas add up to 250,003, over
  // the limit although the document has just two entries.
  for (const auto& c : cases) {
    auto result = export_xlsx(c.document);
    ASSERT_FALSE(result.has_value()) << c.message;
    // The document is cut to 80 characters in the failure text, because the large ones have
    // hundreds of thousands of entries.
    EXPECT_EQ(result.error(), c.message) << c.document.dump().substr(0, 80);
  }
}

TEST_F(XlsxExport, PassesTheWritersSheetNameRefusalThrough) {
  // A slash is not allowed, the second name has 32 characters where the format allows 31, and "S"
  // repeats the name of the first sheet below.
  for (const char* name : {"a/b", "Thirty-two characters long name!", "S"}) {
    const json document = {{"sheets", json::array({{{"name", "S"}, {"cells", json::array()}},
                                                   {{"name", name}, {"cells", json::array()}}})}};
    auto result = export_xlsx(document);
    ASSERT_FALSE(result.has_value()) << name;
    // The wording belongs to the library that writes the file, so the test asks just for some
    // message and does not pin its text.
    EXPECT_FALSE(result.error().empty());
  }
}

}  // namespace
}  // namespace vemra::formats
