/*
 * Builds small spreadsheets as XML text, packs them with testing::ods_file and checks the JSON or
 * the error message that import_workbook returns for the "ods" format. String helpers write the
 * tables and rows, while import_ok and import_error run the import and hand back the document or
 * the message. Expected cells are triples of zero-based row, zero-based column and an object
 * holding v for a value, f for a formula and s for a number format. The tests share no state, so
 * each can run alone.
 */
#include "formats/workbook_import.h"

#include <gtest/gtest.h>

#include "test_archives.h"

namespace vemra::formats {
namespace {

using nlohmann::json;

// Name and rows are pasted in unescaped, so the caller must pass text that is already valid XML. A
// quote or ampersand in the name would break the content part.
std::string table(const std::string& name, const std::string& rows) {
  return "<table:table table:name=\"" + name + "\">" + rows + "</table:table>";
}

// EXPECT_TRUE is used because the fatal ASSERT_ macros need a void function. After a failed import
// the message is logged and a null document comes back, so the caller's own checks fail too.
json import_ok(const std::string& tables) {
  auto result = import_workbook(testing::ods_file(tables), "ods", "Book");
  EXPECT_TRUE(result.has_value()) << (result.has_value() ? "" : result.error());
  return result.has_value() ? result.value() : json();
}

// An import that unexpectedly succeeds fails the expectation and gives "", which matches none of
// the messages the callers look for. The prolog goes on to ods_file; the entity test uses it to
// pass in a DOCTYPE.
std::string import_error(const std::string& tables, const std::string& prolog = "") {
  auto result = import_workbook(testing::ods_file(tables, prolog), "ods", "Book");
  EXPECT_FALSE(result.has_value());
  return result.has_value() ? "" : result.error();
}

TEST(OdsImport, ReadsTypedValuesAndCellText) {
  // The second row exercises how text is put together: text:s with a count of 3 gives three spaces
  // and without a count one, text:tab gives a tab, and both text:line-break and a further text:p
  // start a new line. The annotation's own paragraph must stay out of the value.
  const json document = import_ok(table(
      " Data ",
      "<table:table-column table:number-columns-repeated=\"5\"/>"
      "<table:table-row>"
      "<table:table-cell office:value-type=\"float\" "
      "office:value=\"7\"><text:p>7</text:p></table:table-cell>"
      "<table:table-cell office:value-type=\"string\"><text:p>007</text:p></table:table-cell>"
      "<table:table-cell office:value-type=\"percentage\" office:value=\"0.25\"/>"
      "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"/>"
      "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-01T12:00:00\"/>"
      "<table:table-cell office:value-type=\"time\" office:time-value=\"PT36H10M00S\"/>"
      "</table:table-row>"
      "<table:table-row><table:table-cell office:value-type=\"string\">"
      "<text:p>a<text:s text:c=\"3\"/>b<text:s/>c<text:tab/>d</text:p>"
      "<text:p>second <text:span>line</text:span><text:line-break/>end</text:p>"
      "<office:annotation><dc:creator>T</dc:creator><text:p>comment</text:p></office:annotation>"
      "</table:table-cell>"
      "<table:table-cell office:value-type=\"string\" "
      "office:string-value=\"attr\"><text:p>shown</text:p></table:table-cell>"
      "<table:table-cell><text:p>no value type</text:p></table:table-cell>"
      "</table:table-row>"));
  const json& sheet = document["sheets"][0];
  // The blanks around the name must survive, since they are part of the sheet's name.
  EXPECT_EQ(sheet["name"], " Data ");
  EXPECT_EQ(sheet["id"], "import-1");
  // 1 March 2024 is serial 45352 and noon adds 0.5. 36 h 10 min is 36.1667 / 24 = 1.50694 days, so
  // durations past one day do not wrap. The string 007 keeps its zeros and is marked as text,
  // string-value wins over the paragraph shown, and the cell without a value type yields no entry
  // at all.
  EXPECT_EQ(sheet["cells"], json::parse(R"J([
    [0,0,{"v":7}],
    [0,1,{"v":"007","s":{"numFormat":"text"}}],
    [0,2,{"v":0.25}],
    [0,3,{"v":true}],
    [0,4,{"v":45352.5,"s":{"numFormat":"dateTime"}}],
    [0,5,{"v":1.5069444444444444,"s":{"numFormat":"time"}}],
    [1,0,{"v":"a   b c\td\nsecond line\nend","s":{"numFormat":"text"}}],
    [1,1,{"v":"attr","s":{"numFormat":"text"}}]
  ])J"));
}

TEST(OdsImport, TranslatesFormulasAndDropsCachedValues) {
  const json document =
      import_ok(table("S",
                      "<table:table-row>"
                      "<table:table-cell table:formula=\"of:=[.A2]*2\" office:value-type=\"float\" "
                      "office:value=\"4\"/>"
                      "<table:table-cell table:formula=\"of:=SUM([Other.A1:.B2];1)\"/>"
                      "<table:table-cell table:formula=\"of:=TODAY()\" office:value-type=\"date\" "
                      "office:date-value=\"2024-01-01\"/>"
                      "</table:table-row>"));
  // The of: prefix and the brackets go, the semicolon between arguments becomes a comma and the
  // sheet name gets quotes. The cached 4 and the cached date are gone, but the date type of the
  // third cell still leaves its mark as a format.
  EXPECT_EQ(document["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"f":"=A2*2"}], [0,1,{"f":"=SUM('Other'!A1:B2,1)"}],
    [0,2,{"f":"=TODAY()","s":{"numFormat":"date"}}]
  ])J"));
  // Formulas without a cached value count as well: the SUM cell has none.
  EXPECT_EQ(document["importedFormulaCount"], 3);
}

// Dates arrive as serials with the date mark, date-times with the date-time
// mark and times as day fractions with the time mark; a value that does not
// read as one stays text.
TEST(OdsImport, ReadsDatesAndTimesAsSerials) {
  const json document = import_ok(
      table("S",
            "<table:table-row>"
            "<table:table-cell office:value-type=\"date\" "
            "office:date-value=\"2026-12-15\"><text:p>15.12.2026</text:p></table:table-cell>"
            "<table:table-cell office:value-type=\"date\" "
            "office:date-value=\"2026-12-15T08:15:00\"/>"
            "<table:table-cell office:value-type=\"time\" "
            "office:time-value=\"PT12H30M00S\"><text:p>12:30</text:p></table:table-cell>"
            "<table:table-cell office:value-type=\"date\" "
            "office:date-value=\"2026-12-15T08:15:00+01:00\"/>"
            "<table:table-cell office:value-type=\"time\" office:time-value=\"P1M\"/>"
            "<table:table-cell table:formula=\"of:=[.A1]+30\" office:value-type=\"date\" "
            "office:date-value=\"2027-01-14\"/>"
            "</table:table-row>"));
  // 15 December 2026 is serial 46371, and 8 h 15 min is 8.25 / 24 = 0.34375. The date with a zone
  // offset and the duration of one month keep their source text and get the text format. json
  // compares doubles exactly, so a change in the order of the arithmetic can fail this through
  // rounding alone.
  EXPECT_EQ(document["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"v":46371,"s":{"numFormat":"date"}}],
    [0,1,{"v":46371.34375,"s":{"numFormat":"dateTime"}}],
    [0,2,{"v":0.5208333333333334,"s":{"numFormat":"time"}}],
    [0,3,{"v":"2026-12-15T08:15:00+01:00","s":{"numFormat":"text"}}],
    [0,4,{"v":"P1M","s":{"numFormat":"text"}}],
    [0,5,{"f":"=A1+30","s":{"numFormat":"date"}}]
  ])J"));
}

// A cell's data style tells a date from a date with its time of day or a
// time: a date kept with its fraction still shows as a day, and a number no
// date or duration text holds (negative, past year 9999) comes as a float.
TEST(OdsImport, TakesTheDateOrTimeHintFromTheCellsDataStyle) {
  // Each ce style leads to a data style by name. The date style "stamp" contains hours, which is
  // what sets it apart from "day" and makes it a date-time.
  const std::string styles =
      "<number:date-style style:name=\"day\"><number:day/><number:text>.</number:text>"
      "<number:month/></number:date-style>"
      "<number:date-style style:name=\"stamp\"><number:year/><number:hours/></number:date-style>"
      "<number:time-style style:name=\"clock\"><number:hours/></number:time-style>"
      "<number:number-style style:name=\"plain\"><number:number/></number:number-style>"
      "<style:style style:name=\"ce1\" style:family=\"table-cell\" style:data-style-name=\"day\"/>"
      "<style:style style:name=\"ce2\" style:family=\"table-cell\" "
      "style:data-style-name=\"stamp\"/>"
      "<style:style style:name=\"ce3\" style:family=\"table-cell\" "
      "style:data-style-name=\"clock\"/>"
      "<style:style style:name=\"ce4\" style:family=\"table-cell\" "
      "style:data-style-name=\"plain\"/>";
  // The value argument is a run of whole attributes, type included, so one helper serves date,
  // time and float cells.
  const auto cell = [](const std::string& style, const std::string& value) {
    return "<table:table-cell table:style-name=\"" + style + "\" " + value + "/>";
  };
  // Calls import_workbook directly because import_ok has no way to pass the automatic styles, the
  // third argument of ods_file. The last cell names ce9, which is not declared above, and must
  // still import as a plain number.
  const auto result = import_workbook(
      testing::ods_file(
          table("S",
                "<table:table-row>" +
                    cell("ce1",
                         "office:value-type=\"date\" "
                         "office:date-value=\"2023-03-15T18:00:00.5\"") +
                    cell("ce1", "office:value-type=\"float\" office:value=\"3000000\"") +
                    cell("ce2", "office:value-type=\"float\" office:value=\"1E+10\"") +
                    cell("ce3", "office:value-type=\"float\" office:value=\"-1.25\"") +
                    cell("ce3",
                         "office:value-type=\"time\" "
                         "office:time-value=\"PT33H00M00.5S\"") +
                    cell("ce2", "office:value-type=\"date\" office:date-value=\"2023-03-15\"") +
                    cell("ce4", "office:value-type=\"float\" office:value=\"7\"") +
                    cell("ce9", "office:value-type=\"float\" office:value=\"8\"") +
                    "</table:table-row>"),
          "", styles),
      "ods", "Book");
  // Fatal here, since the next statement dereferences the result.
  ASSERT_TRUE(result.has_value()) << result.error();
  // Half a second is 0.5 / 86400 = 0.000005787, so 18:00:00.5 on day 45000 gives 45000.750005787.
  // The format follows the style and not the form of the value: a date without a time gets
  // dateTime under "stamp", and the plain floats under "day", "stamp" and "clock" get a date or
  // time format.
  EXPECT_EQ((*result)["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"v":45000.750005787035,"s":{"numFormat":"date"}}],
    [0,1,{"v":3000000,"s":{"numFormat":"date"}}],
    [0,2,{"v":1e10,"s":{"numFormat":"dateTime"}}],
    [0,3,{"v":-1.25,"s":{"numFormat":"time"}}],
    [0,4,{"v":1.3750057870370371,"s":{"numFormat":"time"}}],
    [0,5,{"v":45000,"s":{"numFormat":"dateTime"}}],
    [0,6,{"v":7}],
    [0,7,{"v":8}]
  ])J"));
}

TEST(OdsImport, NeverExpandsEmptyRepeatsAndCountsRepeatedContent) {
  // The row inside table-header-rows is an ordinary row 0. The 1,048,000 empty rows after it fill
  // 1 to 1048000, which puts the repeated pair at 1048001 and 1048002. The final row repeats far
  // past the grid in both directions, yet holds nothing and so must cause neither work nor an
  // error.
  const json document = import_ok(
      table("S",
            "<table:table-header-rows><table:table-row>"
            "<table:table-cell office:value-type=\"float\" office:value=\"1\"/></table:table-row>"
            "</table:table-header-rows>"
            "<table:table-row table:number-rows-repeated=\"1048000\">"
            "<table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>"
            "<table:table-row table:number-rows-repeated=\"2\">"
            "<table:table-cell table:number-columns-repeated=\"16382\"/>"
            "<table:covered-table-cell office:value-type=\"float\" office:value=\"5\" "
            "table:number-columns-repeated=\"2\"/></table:table-row>"
            "<table:table-row table:number-rows-repeated=\"4294967295\">"
            "<table:table-cell table:number-columns-repeated=\"4294967295\"/></table:table-row>"));
  // After 16382 empty columns the covered cell lands in columns 16382 and 16383, the last two of
  // the grid. Being covered by a merge does not drop its value.
  EXPECT_EQ(document["sheets"][0]["cells"], json::parse(R"J([
    [0,0,{"v":1}],
    [1048001,16382,{"v":5}], [1048001,16383,{"v":5}],
    [1048002,16382,{"v":5}], [1048002,16383,{"v":5}]
  ])J"));
}

// Yields rows times columns value cells from a few bytes of XML, so the limits can be tested
// without large inputs.
std::string repeated_value_rows(std::uint64_t rows, std::uint64_t columns) {
  return "<table:table-row table:number-rows-repeated=\"" + std::to_string(rows) +
         "\"><table:table-cell office:value-type=\"float\" office:value=\"1\" "
         "table:number-columns-repeated=\"" +
         std::to_string(columns) + "\"/></table:table-row>";
}

TEST(OdsImport, EnforcesTheCellLimitOnRepeatedContent) {
  // The limit applies to the whole workbook: 10,000 x 20 + 50,000 = 250,000 cells is exactly
  // allowed, and one more row in the second sheet is refused.
  EXPECT_EQ(import_ok(table("A", repeated_value_rows(10'000, 20)) +
                      table("B", repeated_value_rows(50'000, 1)))["sheets"][1]["cells"]
                .size(),
            50'000u);
  EXPECT_EQ(import_error(table("A", repeated_value_rows(10'000, 20)) +
                         table("B", repeated_value_rows(50'001, 1))),
            "The workbook exceeds the 250,000-cell limit of this build.");
  // A billion repeated rows are refused at the first cell past the limit.
  EXPECT_EQ(import_error(table("A", repeated_value_rows(1'000'000'000, 1))),
            "The workbook exceeds the 250,000-cell limit of this build.");
}

TEST(OdsImport, RefusesContentBeyondTheGrid) {
  // Columns run from 0 to 16383, so the 16,385th repeat is the first one outside.
  EXPECT_EQ(import_error(table("A", repeated_value_rows(1, 16'385))),
            "A cell lies outside the supported sheet dimensions.");
  // The empty rows alone are accepted, but they move the value to row index 1048576, one past the
  // last row.
  EXPECT_EQ(import_error(table("A", "<table:table-row table:number-rows-repeated=\"1048576\"/>" +
                                        repeated_value_rows(1, 1))),
            "A cell lies outside the supported sheet dimensions.");
}

TEST(OdsImport, ChecksTheSheetCountFirst) {
  EXPECT_EQ(import_error(""), "The workbook must have between 1 and 128 worksheets.");
  // The first sheet breaks the cell limit, but the sheet count is what is wrong first.
  std::string tables = table("big", repeated_value_rows(300'000, 1));
  // 128 small tables join the big one, making 129, one above the maximum.
  for (int n = 1; n < 129; ++n) tables += table("S" + std::to_string(n), "");
  EXPECT_EQ(import_error(tables), "The workbook must have between 1 and 128 worksheets.");
}

TEST(OdsImport, IgnoresTablesNestedInCells) {
  const json document = import_ok(table(
      "S",
      "<table:table-row><table:table-cell><table:table table:name=\"inner\"/></table:table-cell>"
      "<table:table-cell office:value-type=\"float\" office:value=\"2\"/></table:table-row>"));
  // The inner table is not a second sheet, and the cell around it still takes up column 0, so the
  // 2 stays in column 1.
  EXPECT_EQ(document["sheets"].size(), 1u);
  EXPECT_EQ(document["sheets"][0]["cells"], json::parse("[[0,1,{\"v\":2}]]"));
}

TEST(OdsImport, RefusesEntityDeclarations) {
  // Matches part of the message only, so the rest of its wording may change.
  EXPECT_NE(import_error(table("S", ""), "<!DOCTYPE x [<!ENTITY a \"b\">]>")
                .find("document type declaration"),
            std::string::npos);
}

// Below the smallest double reads as zero; above the largest is no value.
TEST(OdsImport, ReadsNumbersBeyondDoubleRange) {
  const json document = import_ok(
      table("S",
            "<table:table-row>"
            "<table:table-cell office:value-type=\"float\" office:value=\"1e-400\"/>"
            "<table:table-cell office:value-type=\"float\" office:value=\"-0.0000000000001e-320\"/>"
            "<table:table-cell office:value-type=\"float\" office:value=\"1e400\"/>"
            "<table:table-cell office:value-type=\"float\" office:value=\"-1e400\"/>"
            "</table:table-row>"));
  // A value too large for a double keeps its cell, with null as the value. The negative underflow
  // passes whether it arrives as 0 or -0, as the two compare equal.
  EXPECT_EQ(document["sheets"][0]["cells"],
            json::parse(R"J([[0,0,{"v":0}],[0,1,{"v":0}],[0,2,{"v":null}],[0,3,{"v":null}]])J"));
}

// The limit counts characters as UTF-16 units: one beyond U+FFFF counts two.
TEST(OdsImport, RefusesAFormulaLongerThanTheLimitNamingItsCell) {
  // 8,190 letters and two quotes make 8,192 characters, which is accepted, so neither the of:
  // prefix nor the equals sign counts toward the limit.
  const std::string at_limit = "of:=\"" + std::string(8'190, 'x') + "\"";
  // 8,189 letters, two quotes and a character of two units make 8,193. Counted in code points it
  // would be 8,192 and pass.
  const std::string over_limit = "of:=\"" + std::string(8'189, 'x') + "\xF0\x9F\x98\x80\"";
  // The attribute is in single quotes because the formulas contain double quotes. The empty cell
  // ahead of it puts the formula in B1, the address the message must name.
  const auto row = [](const std::string& formula) {
    return "<table:table-row><table:table-cell/><table:table-cell table:formula='" + formula +
           "'/></table:table-row>";
  };
  EXPECT_EQ(import_ok(table("S", row(at_limit)))["importedFormulaCount"], 1);
  EXPECT_EQ(import_error(table("Marks", row(over_limit))),
            "The formula in cell B1 of the sheet \"Marks\" is longer than 8,192 characters.");
  EXPECT_EQ(import_error(table("Marks", row("of:=" + std::string(1 << 20, '1')))),
            "The formula in cell B1 of the sheet \"Marks\" is longer than 8,192 characters.");
}

}  // namespace
}  // namespace vemra::formats
