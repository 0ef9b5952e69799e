/*
 * Builds small xlsx archives in memory, imports them and compares the resulting JSON document or
 * the error text. A test fills an XlsxParts with sheet rows, styles and shared strings, and
 * import_ok or import_error packs or passes on the bytes and unwraps the result. Cells come back
 * as `[row, column, record]` counted from zero, where the record holds a value `v` or a formula
 * `f`, and a number format mark under `s`. The later tests turn to limits and malformed input,
 * where the exact message or a telling part of it is checked.
 */
#include "formats/workbook_import.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_archives.h"

namespace vemra::formats {
namespace {

using nlohmann::json;
using testing::XlsxParts;

// Records a failure with the importer's message and returns a null JSON value, so the caller runs
// on after a failed import. EXPECT is needed here because the ASSERT macros return without a
// value, which a function returning json can't do.
json import_ok(const XlsxParts& parts) {
  auto result = import_workbook(testing::xlsx_file(parts), "xlsx", "Book");
  EXPECT_TRUE(result.has_value()) << (result.has_value() ? "" : result.error());
  return result.has_value() ? result.value() : json();
}

// An import that succeeds by mistake fails the test here and gives an empty string, which matches
// none of the messages the callers look for.
std::string import_error(const testing::Bytes& bytes) {
  auto result = import_workbook(bytes, "xlsx", "Book");
  EXPECT_FALSE(result.has_value());
  return result.has_value() ? "" : result.error();
}

// Styles with a date (14), a duration (46), a custom date-time and a custom
// elapsed-time format at cell formats 1 to 4.
const char* kStyles =
    "<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\\ hh:mm\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"[mm]:ss\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"&quot;day&quot;0.00\"/></numFmts>"
    "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"
    "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"46\"/>"
    "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/></cellXfs>";

// Sheet ids are numbered from 1 in workbook order and the first sheet becomes the active one. The
// title is the name passed to the import, and a sheet without rows still gets an entry with an
// empty cell list.
TEST(XlsxImport, BuildsTheReducedDocument) {
  XlsxParts parts;
  parts.sheets = {{"Data", "<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>"}, {"Chart data", ""}};
  const json document = import_ok(parts);
  EXPECT_EQ(document["title"], "Book");
  EXPECT_EQ(document["activeSheetId"], "import-1");
  EXPECT_EQ(document["importedFormulaCount"], 0);
  EXPECT_FALSE(document.contains("schema"));
  ASSERT_EQ(document["sheets"].size(), 2u);
  EXPECT_EQ(document["sheets"][0],
            json::parse(R"J({"id":"import-1","name":"Data","cells":[[0,0,{"v":7}]]})J"));
  EXPECT_EQ(document["sheets"][1],
            json::parse(R"J({"id":"import-2","name":"Chart data","cells":[]})J"));
}

// H1 has a style but no value, so it leaves no record and the expected list jumps from column 6 to
// column 8. The runs of a rich text are joined and its phonetic `rPh` part is dropped, while
// `_x000D_` turns into a carriage return. Text such as `007` is marked as text, so it isn't taken
// for the number 7.
TEST(XlsxImport, ReadsTypedValues) {
  XlsxParts parts;
  parts.shared_strings =
      "<si><t>007</t></si>"
      "<si><r><t>rich </t></r><r><rPr><b/></rPr><t>text</t></r><rPh><t>ignored</t></rPh></si>"
      "<si><t>line_x000D_break</t></si>";
  // A cell's `s` counts the entries of `cellXfs` from zero. If the `xf` in `cellStyleXfs` were
  // counted too, every index would slip by one and A2 with style 1 would lose its date mark. Style
  // 5 has a `d` and a `y` only inside quotes, so E2 stays a plain number.
  parts.styles = kStyles;
  parts.sheets = {
      {"S",
       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
       "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"inlineStr\"><is><t>in</t></is></c>"
       "<c r=\"E1\" t=\"b\"><v>1</v></c><c r=\"F1\" t=\"e\"><v>#DIV/0!</v></c>"
       "<c r=\"G1\"><v>2.5</v></c><c r=\"H1\" s=\"3\"/><c r=\"I1\" t=\"b\"><v>0</v></c></row>"
       "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>45000</v></c><c r=\"B2\" s=\"2\"><v>1.5</v></c>"
       "<c r=\"C2\" s=\"3\"><v>45000.25</v></c><c r=\"D2\" s=\"4\"><v>0.01</v></c>"
       "<c r=\"E2\" s=\"5\"><v>3</v></c><c r=\"F2\" t=\"d\"><v>2024-03-01T12:00:00</v></c></row>"}};
  const json cells = import_ok(parts)["sheets"][0]["cells"];
  const json expected = json::parse(R"J([
    [0,0,{"v":"007","s":{"numFormat":"text"}}],
    [0,1,{"v":"rich text","s":{"numFormat":"text"}}],
    [0,2,{"v":"line\rbreak","s":{"numFormat":"text"}}],
    [0,3,{"v":"in","s":{"numFormat":"text"}}],
    [0,4,{"v":true}],
    [0,5,{"v":"#DIV/0!","s":{"numFormat":"text"}}],
    [0,6,{"v":2.5}],
    [0,8,{"v":false}],
    [1,0,{"v":45000,"s":{"numFormat":"date"}}],
    [1,1,{"v":1.5,"s":{"numFormat":"time"}}],
    [1,2,{"v":45000.25,"s":{"numFormat":"dateTime"}}],
    [1,3,{"v":0.01,"s":{"numFormat":"time"}}],
    [1,4,{"v":3}],
    [1,5,{"v":45352.5,"s":{"numFormat":"dateTime"}}]
  ])J");
  EXPECT_EQ(cells, expected);
}

// A shared string is kept once for all its cells: each of them, on any sheet,
// still shows the whole text, however often it is used.
TEST(XlsxImport, EveryCellShowingASharedStringHasItsText) {
  // C1 on the first sheet has a formula beside its shared string, so only the formula is kept. The
  // second sheet writes A1 twice and the later cell wins: the result is one record with `once`,
  // not two.
  XlsxParts parts;
  parts.shared_strings = "<si><t>often</t></si><si><t>once</t></si>";
  parts.sheets = {
      {"One",
       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
       "<c r=\"C1\" t=\"s\"><f>A1</f><v>0</v></c><c r=\"D1\" t=\"s\"><v>0</v></c></row>"},
      {"Two",
       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"A1\" t=\"s\"><v>1</v></c>"
       "<c r=\"B1\" t=\"s\"><v>0</v></c></row>"}};
  const json document = import_ok(parts);
  EXPECT_EQ(document["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"v":"often","s":{"numFormat":"text"}}], [0,1,{"v":"once","s":{"numFormat":"text"}}],
    [0,2,{"f":"=A1"}], [0,3,{"v":"often","s":{"numFormat":"text"}}]
  ])J"));
  EXPECT_EQ(document["sheets"][1]["cells"], json::parse(R"J([
    [0,0,{"v":"once","s":{"numFormat":"text"}}], [0,1,{"v":"often","s":{"numFormat":"text"}}]
  ])J"));
}

// A text longer than a cell holds is cut at a character boundary, and the
// workbook carries one warning however many texts were cut.
TEST(XlsxImport, CutsOverlongTextsWithOneWarning) {
  // The emoji is one code point but four UTF-8 bytes and two UTF-16 units. After 32,766 letters
  // only one unit is left below the limit of 32,767, so the emoji is dropped whole and the text
  // ends one short of the limit.
  const std::string emoji = "\xF0\x9F\x98\x80";
  std::string long_inline = std::string(32'766, 'a') + emoji + "tail";
  XlsxParts parts;
  parts.shared_strings = "<si><t>" + std::string(40'000, 'b') + "</t></si><si><t>short</t></si>";
  parts.sheets = {{"S", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + long_inline +
                            "</t></is></c><c r=\"B1\" t=\"s\"><v>0</v></c>"
                            "<c r=\"C1\" t=\"s\"><v>1</v></c></row>"}};
  const json document = import_ok(parts);
  const json& cells = document["sheets"][0]["cells"];
  EXPECT_EQ(cells[0][2]["v"], std::string(32'766, 'a'));
  // Plain letters have no boundary to respect, so the 40,000 of them are cut at exactly 32,767.
  EXPECT_EQ(cells[1][2]["v"], std::string(32'767, 'b'));
  EXPECT_EQ(cells[2][2]["v"], "short");
  EXPECT_EQ(document["importWarnings"],
            json::array({"Some cell texts were longer than 32,767 characters and were cut to "
                         "that length."}));

  // The overlong shared string is still in the table, but no cell shows it now. The warning
  // therefore depends on the texts that cells use, not on what the table holds.
  parts.sheets = {{"S", "<row r=\"1\"><c r=\"C1\" t=\"s\"><v>1</v></c></row>"}};
  EXPECT_FALSE(import_ok(parts).contains("importWarnings"));
}

// A number format: a custom code, or the id of a built-in format.
struct NumberFormat {
  // The code is pasted into an XML attribute as it is, so a quote in it has to be written as
  // `&quot;`.
  std::string code;
  bool builtin;
};

// A workbook whose cells A1, A2, … show `written[i]` in `formats[i]`, then
// the rows `more_rows`.
XlsxParts formatted_numbers(const std::vector<NumberFormat>& formats,
                            const std::vector<std::string>& written,
                            const std::string& more_rows = "") {
  // Format `i` becomes cell style `i + 1`, because style 0 is the general format put in first.
  // `written` needs at least as many entries as `formats`.
  XlsxParts parts;
  std::string custom, cell_formats = "<xf numFmtId=\"0\"/>", rows;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    // Custom ids start at 164 and follow the position in the list, so a built-in format leaves a
    // gap. A custom format at `i` = 2 gets id 166, is style 3 and is shown by A3.
    const std::string id = formats[i].builtin ? formats[i].code : std::to_string(164 + i);
    if (!formats[i].builtin) {
      custom += "<numFmt numFmtId=\"" + id + "\" formatCode=\"" + formats[i].code + "\"/>";
    }
    cell_formats += "<xf numFmtId=\"" + id + "\"/>";
    rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" s=\"" + n + "\"><v>" + written[i] +
            "</v></c></row>";
  }
  parts.styles = "<numFmts>" + custom + "</numFmts><cellXfs>" + cell_formats + "</cellXfs>";
  parts.sheets = {{"S", rows + more_rows}};
  return parts;
}

// Only dates and date-times move between the date systems: a time of day
// below one day, a duration and a plain number keep their value in both. 8:00
// and 12:00 in h:mm must sum to 20 hours whichever system the file uses; a
// number of a day or more in a time-of-day format is a date and time whose
// format shows the time only, so it moves too.
TEST(XlsxImport, MovesOnlyDatesBetweenTheDateSystems) {
  struct Case {
    std::string format;  // a custom code, or the id of a built-in format
    bool builtin;
    const char* written;
    double in1900;
    double in1904;
  };
  // Moving from the 1904 system adds 1462 days: 43538 becomes 45000, and 1.5 in `h:mm` becomes
  // 1463.5. In the 1900 system only formats with a date part get the extra day below 60, so 59 in
  // `yyyy-mm-dd` becomes 60 while 59.75 in `h:mm:ss` stays.
  const Case cases[] = {
      {"h:mm", false, "0.33333333333333331", 1.0 / 3, 1.0 / 3},
      {"h:mm", false, "0.5", 0.5, 0.5},
      {"h:mm", false, "1.5", 1.5, 1463.5},
      {"h:mm", false, "43830.75", 43830.75, 45292.75},
      {"h:mm AM/PM", false, "0.75", 0.75, 0.75},
      {"mm:ss", false, "0.0125", 0.0125, 0.0125},
      {"h:mm:ss", false, "59.75", 59.75, 1521.75},
      {"[$-409]h:mm:ss\\ AM/PM", false, "2.25", 2.25, 1464.25},
      {"[h]:mm", false, "1.5", 1.5, 1.5},
      {"[mm]:ss", false, "43830.75", 43830.75, 43830.75},
      {"0.00", false, "59", 59, 59},
      {"20", true, "1.25", 1.25, 1463.25},  // h:mm
      {"45", true, "0.5", 0.5, 0.5},        // mm:ss
      {"46", true, "1.5", 1.5, 1.5},        // [h]:mm:ss
      {"yyyy-mm-dd", false, "59", 60, 1521},
      {"yyyy-mm-dd", false, "43538", 43538, 45000},
      {"dd/mm/yyyy hh:mm", false, "0.5", 1.5, 1462.5},
      {"mm", false, "5", 6, 1467},  // months alone are a date
      {"14", true, "61", 61, 1523},
      {"22", true, "30.25", 31.25, 1492.25},  // m/d/yy h:mm
  };
  std::vector<NumberFormat> formats;
  std::vector<std::string> written;
  for (const Case& c : cases) {
    formats.push_back({c.format, c.builtin});
    written.push_back(c.written);
  }
  // Both passes use the same cells and styles and differ only in the flag, so a difference between
  // the two columns of expected values can come from nothing else.
  for (const bool date1904 : {false, true}) {
    XlsxParts parts = formatted_numbers(formats, written);
    parts.date1904 = date1904 ? "1" : "";
    const json cells = import_ok(parts)["sheets"][0]["cells"];
    ASSERT_EQ(cells.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      // The comparison is exact, with no tolerance. It holds for a third because the written
      // digits `0.33333333333333331` parse to the same double as `1.0 / 3`.
      EXPECT_EQ(cells[i][2]["v"].get<double>(), date1904 ? cases[i].in1904 : cases[i].in1900)
          << (date1904 ? "1904: " : "1900: ") << cases[i].format << " " << cases[i].written;
    }
    // The first two cases are the 8:00 and 12:00 that are summed here, so they have to stay at the
    // front of the table.
    EXPECT_EQ((cells[0][2]["v"].get<double>() + cells[1][2]["v"].get<double>()) * 24, 20);
  }
}

// The flag is an XML boolean: blanks around it and the word "true" count.
TEST(XlsxImport, ReadsEverySpellingOfThe1904Flag) {
  for (const auto& [spelling, in1904] :
       std::initializer_list<std::pair<const char*, bool>>{{"1", true},
                                                           {" 1", true},
                                                           {"1 ", true},
                                                           {"true", true},
                                                           {" true\t", true},
                                                           {"0", false},
                                                           {"false", false},
                                                           {" 0 ", false},
                                                           {"yes", false},
                                                           {"TRUE", false}}) {
    // One date tells the systems apart: 43538 stays as it is in the 1900 system and becomes 45000
    // in the 1904 one. A spelling that isn't accepted, such as `TRUE` in capitals, reads as false
    // and doesn't fail the import.
    XlsxParts parts = formatted_numbers({{"yyyy-mm-dd", false}}, {"43538"});
    parts.date1904 = spelling;
    EXPECT_EQ(import_ok(parts)["sheets"][0]["cells"][0][2]["v"], in1904 ? 45000 : 43538)
        << "\"" << spelling << "\"";
  }
}

// The 1900 date system counts a 1900-02-29 that never was: its day numbers
// below 60 are one less than ours, fractions and day 0 ("1900-01-00", our
// 1899-12-31) included. Plain numbers and durations keep their value; the
// missing day reads as the day before it.
TEST(XlsxImport, ReadsDatesBeforeMarch1900AsTheFileCountsThem) {
  // 59 and 60 both come out as 60, and from 61 on nothing is added, so two days of the file share
  // one of ours. The fraction rides along: 31.5 becomes 32.5. The style numbers are positions in
  // the `cellXfs` of kStyles.
  const struct {
    int style;  // 0 plain, 1 date, 2 duration, 3 date and time
    const char* written;
    double ours;
  } cases[] = {
      {1, "1", 2},   {1, "59", 60},     {1, "60", 60},   {1, "61", 61},
      {1, "0", 1},   {1, "31.5", 32.5}, {3, "0.5", 1.5}, {3, "59.75", 60.75},
      {2, "59", 59}, {0, "59", 59},     {0, "1", 1},     {1, "45000", 45000},
  };
  XlsxParts parts;
  parts.styles = kStyles;
  std::string rows;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string n = std::to_string(i + 1);
    rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" s=\"" + std::to_string(cases[i].style) +
            "\"><v>" + cases[i].written + "</v></c></row>";
  }
  parts.sheets = {{"S", rows}};
  const json cells = import_ok(parts)["sheets"][0]["cells"];
  ASSERT_EQ(cells.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cells[i][2]["v"], cases[i].ours)
        << "style " << cases[i].style << " value " << cases[i].written;
  }
}

// A date format without an hour or a second marks a date; with one, a
// date-time; a time of day without a date or an elapsed count, a time. Dates written as ISO text
// take their cell's mark, else the text's.
TEST(XlsxImport, MarksDatesByWhetherTheirFormatShowsATime) {
  struct Case {
    std::string format;  // a custom code, or the id of a built-in format
    bool builtin;
    const char* mark;  // none when the number is plain
  };
  // The letter `m` depends on its surroundings: minutes in `mm:ss` and `h:mm`, months when alone,
  // and nothing at all inside quotes. The locale in `[$-409]` is not an elapsed count like `[h]`,
  // so that format is still a date.
  const Case cases[] = {
      {"yyyy-mm-dd", false, "date"},
      {"d.m.yyyy", false, "date"},
      {"[$-409]mmmm d, yyyy;@", false, "date"},
      {"mmm-yy", false, "date"},
      {"dd/mm/yyyy hh:mm", false, "dateTime"},
      {"m/d/yy h:mm", false, "dateTime"},
      {"h:mm AM/PM", false, "time"},
      {"mm:ss", false, "time"},
      {"hh:mm:ss", false, "time"},
      {"mm", false, "date"},
      {"[h]:mm", false, "time"},
      {"0.00 &quot;m&quot;", false, nullptr},
      {"14", true, "date"},
      {"17", true, "date"},
      {"22", true, "dateTime"},
      {"20", true, "time"},
      {"18", true, "time"},
      {"46", true, "time"},
  };
  std::vector<NumberFormat> formats;
  for (const Case& c : cases) formats.push_back({c.format, c.builtin});
  // The extra row is fixed at 20, behind the 18 rows of the cases, so the table can grow by one
  // case before the rows collide. Style 5 in C20 is the fifth case, `dd/mm/yyyy hh:mm`; reordering
  // the table changes what that cell is expected to show.
  const XlsxParts parts =
      formatted_numbers(formats, std::vector<std::string>(formats.size(), "45000"),
                        "<row r=\"20\"><c r=\"A20\" t=\"d\"><v>2024-03-01</v></c>"
                        "<c r=\"B20\" t=\"d\"><v>2024-03-01T06:00:00</v></c>"
                        "<c r=\"C20\" t=\"d\" s=\"5\"><v>2024-03-01</v></c></row>");
  const json cells = import_ok(parts)["sheets"][0]["cells"];
  ASSERT_EQ(cells.size(), std::size(cases) + 3);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const json& record = cells[i][2];
    // The value has to stay 45000 under each of the formats, elapsed and plain ones included,
    // since the format decides the mark alone.
    EXPECT_EQ(record["v"], 45000) << cases[i].format;
    if (cases[i].mark) {
      EXPECT_EQ(record["s"]["numFormat"], cases[i].mark) << cases[i].format;
    } else {
      EXPECT_FALSE(record.contains("s")) << cases[i].format;
    }
  }
  // The three ISO texts follow the cases in the cell list. 2024-03-01 is day 45352 and 06:00 adds
  // 0.25. The last one has no time in its text but sits in a date-time cell, so the cell's format
  // wins.
  const std::size_t texts = std::size(cases);
  EXPECT_EQ(cells[texts][2], json::parse(R"J({"v":45352,"s":{"numFormat":"date"}})J"));
  EXPECT_EQ(cells[texts + 1][2], json::parse(R"J({"v":45352.25,"s":{"numFormat":"dateTime"}})J"));
  EXPECT_EQ(cells[texts + 2][2], json::parse(R"J({"v":45352,"s":{"numFormat":"dateTime"}})J"));
}

// Formulas come out with one leading `=`, whether or not the file wrote its own, as `=TODAY()`
// does. A date format on the cell survives although its cached 45000 is dropped, and the cached
// string of C1 brings no text mark. D1 has no cached value at all and still counts as a formula.
TEST(XlsxImport, KeepsFormulasWithoutTheirCachedValues) {
  XlsxParts parts;
  parts.styles = kStyles;
  parts.sheets = {{"S",
                   "<row r=\"1\"><c r=\"A1\"><f>SUM(B1:B3)</f><v>6</v></c>"
                   "<c r=\"B1\" s=\"1\"><f>=TODAY()</f><v>45000</v></c>"
                   "<c r=\"C1\" t=\"str\"><f>_xlfn.CONCAT(\"_xlfn.\",B1)</f><v>x</v></c>"
                   "<c r=\"D1\"><f>_xlfn.LET(_xlpm.x,5,_xlpm.x+1)</f></c></row>"}};
  const json document = import_ok(parts);
  EXPECT_EQ(document["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"f":"=SUM(B1:B3)"}],
    [0,1,{"f":"=TODAY()","s":{"numFormat":"date"}}],
    [0,2,{"f":"=CONCAT(\"_xlfn.\",B1)"}],
    [0,3,{"f":"=LET(x,5,x+1)"}]
  ])J"));
  EXPECT_EQ(document["importedFormulaCount"], 4);
}

// Only B2 carries the formula text; the others name its `si` group and get the text shifted by
// their distance from B2. C3 is one row down and one column right, so `A2*$A$1+A$1` becomes
// `B3*$A$1+B$1`. An empty `f` element works like a self-closed one, and every expanded cell counts
// as an imported formula.
TEST(XlsxImport, ExpandsSharedFormulasIntoEveryCell) {
  XlsxParts parts;
  parts.sheets = {
      {"S",
       "<row r=\"2\"><c r=\"B2\"><f t=\"shared\" ref=\"B2:C3\" si=\"0\">A2*$A$1+A$1</f><v>1</v></c>"
       "<c r=\"C2\"><f t=\"shared\" si=\"0\"/><v>1</v></c></row>"
       "<row r=\"3\"><c r=\"B3\"><f t=\"shared\" si=\"0\"/><v>1</v></c>"
       "<c r=\"C3\"><f t=\"shared\" si=\"0\"></f><v>1</v></c></row>"}};
  const json document = import_ok(parts);
  EXPECT_EQ(document["sheets"][0]["cells"], json::parse(R"J([
    [1,1,{"f":"=A2*$A$1+A$1"}], [1,2,{"f":"=B2*$A$1+B$1"}],
    [2,1,{"f":"=A3*$A$1+A$1"}], [2,2,{"f":"=B3*$A$1+B$1"}]
  ])J"));
  EXPECT_EQ(document["importedFormulaCount"], 4);
}

// The array covers A1:B2, so the plain values in B1, A2 and B2 are results of the formula and
// would otherwise be imported as typed constants. C1 and A3 lie just outside the range on either
// side and keep their values.
TEST(XlsxImport, DropsCachedValuesInsideAnArrayFormulaRange) {
  XlsxParts parts;
  parts.sheets = {{"S",
                   "<row r=\"1\"><c r=\"A1\"><f t=\"array\" "
                   "ref=\"A1:B2\">_xlfn._xlws.SORT(D1:E2)</f><v>1</v></c>"
                   "<c r=\"B1\"><v>2</v></c><c r=\"C1\"><v>9</v></c></row>"
                   "<row r=\"2\"><c r=\"A2\"><v>3</v></c><c r=\"B2\"><v>4</v></c></row>"
                   "<row r=\"3\"><c r=\"A3\"><v>5</v></c></row>"}};
  EXPECT_EQ(import_ok(parts)["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"f":"=SORT(D1:E2)"}], [0,2,{"v":9}], [2,0,{"v":5}]
  ])J"));
}

// A row without a number follows the one before it, and a cell without a reference takes the next
// column. The second row is therefore row 2, and the cell after C2 lands in D2, not in the column
// its position in the row would suggest.
TEST(XlsxImport, PlacesCellsWithoutReferencesAfterTheirNeighbours) {
  XlsxParts parts;
  parts.sheets = {{"S",
                   "<row><c><v>1</v></c><c><v>2</v></c></row><row><c "
                   "r=\"C2\"><v>3</v></c><c><v>4</v></c></row>"}};
  EXPECT_EQ(import_ok(parts)["sheets"][0]["cells"],
            json::parse("[[0,0,{\"v\":1}],[0,1,{\"v\":2}],[1,2,{\"v\":3}],[1,3,{\"v\":4}]]"));
}

// XFD1048576 is the last cell of the grid, at row 1048575 and column 16383 from zero. The inputs
// of the loop go past it by column and by row. The last reference has more letters and digits than
// an integer can hold, and it must be refused, not wrapped round to a cell inside the grid.
TEST(XlsxImport, AcceptsTheGridCornersAndRefusesCellsBeyond) {
  XlsxParts parts;
  parts.sheets = {{"S",
                   "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                   "<row r=\"1048576\"><c r=\"XFD1048576\"><v>2</v></c></row>"}};
  EXPECT_EQ(import_ok(parts)["sheets"][0]["cells"][1], json::parse("[1048575,16383,{\"v\":2}]"));

  for (const char* beyond :
       {"<row r=\"1\"><c r=\"XFF1\"><v>1</v></c></row>",
        "<row r=\"1048577\"><c r=\"A1048577\"><v>1</v></c></row>",
        "<row r=\"1\"><c r=\"ZZZZZZZZZZZZZZ99999999999999999999\"><v>1</v></c></row>"}) {
    parts.sheets = {{"S", beyond}};
    EXPECT_EQ(import_error(testing::xlsx_file(parts)),
              "A cell lies outside the supported sheet dimensions.")
        << beyond;
  }
}

// The declared dimension spans the whole grid, but cells are taken from the rows alone, so the one
// written cell gives one record.
TEST(XlsxImport, IgnoresAForgedDimension) {
  XlsxParts parts;
  parts.sheets = {
      {"S", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>", "<dimension ref=\"A1:XFD1048576\"/>"}};
  EXPECT_EQ(import_ok(parts)["sheets"][0]["cells"].size(), 1u);
}

// Writes one cell per row and leaves out its reference, so each value lands in column A of its
// row. The count is thus limited by the rows of the grid, which is well above what the cell limit
// test needs.
std::string value_rows(int cells, int first_row = 1) {
  std::string rows;
  for (int n = 0; n < cells; ++n) {
    rows += "<row r=\"" + std::to_string(first_row + n) + "\"><c><v>1</v></c></row>";
  }
  return rows;
}

// The two sheets hold 150,000 and 100,000 cells, exactly the limit together. One more cell in the
// second sheet is refused though neither sheet reaches 250,000 alone, which shows that the count
// runs on from sheet to sheet.
TEST(XlsxImport, CountsCellsAcrossSheetsUpTo250000) {
  XlsxParts parts;
  parts.sheets = {{"A", value_rows(150'000)}, {"B", value_rows(100'000)}};
  const json document = import_ok(parts);
  EXPECT_EQ(document["sheets"][1]["cells"].size(), 100'000u);

  parts.sheets[1].sheet_data = value_rows(100'001);
  EXPECT_EQ(import_error(testing::xlsx_file(parts)),
            "The workbook exceeds the 250,000-cell limit of this build.");
}

// No worksheet and 129 worksheets are the counts just outside the allowed range, and both give the
// same message.
TEST(XlsxImport, RefusesWorkbooksWithoutOrWithTooManyWorksheets) {
  XlsxParts parts;
  EXPECT_EQ(import_error(testing::xlsx_file(parts)),
            "The workbook must have between 1 and 128 worksheets.");
  for (int n = 0; n < 129; ++n) parts.sheets.push_back({"S" + std::to_string(n), ""});
  // Refused before any sheet is read: the first sheet's parts are not even there.
  auto entries = testing::xlsx_entries(parts);
  std::erase_if(entries,
                [](const auto& entry) { return entry.first.starts_with("xl/worksheets/"); });
  EXPECT_EQ(import_error(testing::make_zip(entries)),
            "The workbook must have between 1 and 128 worksheets.");
}

TEST(XlsxImport, RefusesDocumentTypeDeclarations) {
  XlsxParts parts;
  parts.sheets = {{"S", ""}};
  auto entries = testing::xlsx_entries(parts);
  // Each level names the one below it ten times, so expanding `e10` would give 10^10 copies of a
  // three-letter text, about 30 GB. The import has to stop at the declaration, before an entity is
  // expanded.
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY e0 \"lol\">";
  for (int level = 1; level <= 10; ++level) {
    std::string references;
    for (int i = 0; i < 10; ++i) references += "&e" + std::to_string(level - 1) + ";";
    laughs += "<!ENTITY e" + std::to_string(level) + " \"" + references + "\">";
  }
  laughs += std::string("]><worksheet xmlns=\"") + testing::kSheetNs +
            "\"><sheetData><row><c t=\"inlineStr\"><is><t>&e10;</t></is></c></row></sheetData>"
            "</worksheet>";
  // The part is replaced by its position in the list, so this relies on the order in which
  // xlsx_entries returns the parts: entry 2 has to be one that the import parses.
  entries[2].second = laughs;
  const std::string error = import_error(testing::make_zip(entries));
  EXPECT_NE(error.find("document type declaration"), std::string::npos) << error;

  // An external identifier is refused with the same message, even though the body never refers to
  // an entity.
  entries[2].second =
      std::string("<?xml version=\"1.0\"?><!DOCTYPE x SYSTEM \"file:///etc/passwd\">") +
      "<worksheet xmlns=\"" + testing::kSheetNs + "\"/>";
  EXPECT_NE(import_error(testing::make_zip(entries)).find("document type declaration"),
            std::string::npos);
}

TEST(XlsxImport, RefusesDeepNesting) {
  XlsxParts parts;
  std::string deep;
  // Every tag is closed again, so the XML is well-formed and the depth of 1000 is the only reason
  // left to refuse it.
  for (int n = 0; n < 1000; ++n) deep += "<x>";
  for (int n = 0; n < 1000; ++n) deep += "</x>";
  parts.sheets = {{"S", "", deep}};
  EXPECT_NE(import_error(testing::xlsx_file(parts)).find("nested too deeply"), std::string::npos);
}

TEST(XlsxImport, StopsInflatingPastTheExpandedLimitWhateverTheArchiveDeclares) {
  // The fixture path is joined from adjacent string literals, so the macro has to expand to a
  // quoted string.
  std::ifstream file(VEMRA_TEST_FIXTURES "/formats/inflation-bomb.xlsx", std::ios::binary);
  // Without the extra parentheses round the first iterator this line would declare a function
  // instead of a variable.
  const testing::Bytes bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  // A fixture that can't be opened reads as zero bytes. Stopping here points to the missing file,
  // where the next check would only show a different message.
  ASSERT_GT(bytes.size(), 0u);
  EXPECT_EQ(import_error(bytes), "The expanded workbook archive is too large.");
}

TEST(XlsxImport, ReportsUnknownFormatsAndBrokenXml) {
  XlsxParts parts;
  // The `c` element is never closed, so the row's end tag doesn't match and the parser has to
  // report it.
  parts.sheets = {{"S", "<row><c><v>1</v></row>"}};
  EXPECT_NE(import_error(testing::xlsx_file(parts)).find("not well-formed"), std::string::npos);
  auto result = import_workbook(
      testing::make_zip(
          {{"manifest.json", "{}"}, {"workbook.json", "{}"}, {"creation-evidence.json", "{}"}}),
      "vtaly", "Book");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), "Unknown spreadsheet format.");
}

}  // namespace
}  // namespace vemra::formats
