/*
 * Builds small XLSX and ODS files in memory, or loads saved ones, runs them through the workbook
 * import and compares the names in the resulting JSON document. Two keys carry the outcome:
 * "namedRanges" lists what came in, in file order, and "importedNamesLeftOut" holds a count and a
 * list of names for what did not. Sheets get the ids "import-1", "import-2" and so on by their
 * position in the file, so the order in which a test declares its sheets decides the ids it
 * expects.
 */
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "formats/workbook_import.h"
#include "test_archives.h"

namespace vemra::formats {
namespace {

using nlohmann::json;

// A failed import is recorded with EXPECT, since ASSERT needs a function that returns void, and a
// null document is handed back. The error text is read behind a check because a successful result
// has none to show.
json imported(const testing::Bytes& bytes, const char* format) {
  auto result = import_workbook(bytes, format, "Book");
  EXPECT_TRUE(result.has_value()) << (result.has_value() ? "" : result.error());
  return result.has_value() ? result.value() : json();
}

json fixture(const std::string& name, const char* format) {
  std::ifstream file(VEMRA_TEST_FIXTURES "/formats/" + name, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const testing::Bytes bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  return imported(bytes, format);
}

// Rows and columns count from zero and both ends are included, so $B$5:$B$6 is range(4, 5, 1, 1).
// The nested pairs, each led by a string, make the library build an object rather than an array.
json range(int min_row, int max_row, int min_col, int max_col) {
  return {{"minRow", min_row}, {"maxRow", max_row}, {"minCol", min_col}, {"maxCol", max_col}};
}

// The names the model can hold come in as ranges where they are one, else
// as formulas; built-in names go unsaid, and the rest are named as left out.
TEST(ImportedNames, XlsxNamesTheModelCanHoldComeInAndTheRestAreNamed) {
  testing::XlsxParts parts;
  // The third sheet has a colon in its own name, so 'a:b'!$C$3 has to resolve to that one sheet
  // and not to a span from "a" to "b".
  parts.sheets = {{"Data", ""}, {"Other Sheet", ""}, {"a:b", ""}};
  // localSheetId counts sheets from zero: 1 is "Other Sheet", or "import-2", and 7 matches none of
  // the three sheets. The two "Rate" entries can both stay because their scopes differ, while
  // "VALUES" clashes with "Values" in the same scope, as case does not tell names apart. The
  // non-ASCII name is split into two literals because the "e" would otherwise be read as another
  // digit of the hex escape before it.
  parts.defined_names =
      "<definedName name=\"Values\">Data!$A$1:$A$2</definedName>"
      "<definedName name=\"Rate\" localSheetId=\"1\">'Other Sheet'!$A$1</definedName>"
      "<definedName name=\"Rate\">Data!$B$1</definedName>"
      "<definedName name=\"Double\">_xlfn.LAMBDA(_xlpm.x,_xlpm.x*2)</definedName>"
      "<definedName name=\"Half\" comment=\"One half\" hidden=\"1\">0.5</definedName>"
      "<definedName name=\"Total\">SUM(Data!$A$1:$A$2)*Rate</definedName>"
      "<definedName name=\"Odd\">'a:b'!$C$3</definedName>"
      "<definedName name=\"Lost\">#REF!</definedName>"
      "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">Data!$A$1:$B$2</definedName>"
      "<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" "
      "hidden=\"1\">Data!$A$1:$A$2</definedName>"
      "<definedName name=\"_xlfn.XLOOKUP\" hidden=\"1\">#NAME?</definedName>"
      "<definedName name=\"Gr\xC3\xB6\xC3\x9F"
      "e\">Data!$A$1</definedName>"
      "<definedName name=\"B2\">Data!$A$1</definedName>"
      "<definedName name=\"Relative\">Data!A1</definedName>"
      "<definedName name=\"Mixed\">SUM(Data!$A1:$A$2)</definedName>"
      "<definedName name=\"Both\">Data!$A$1,Data!$A$2</definedName>"
      "<definedName name=\"Gone\" localSheetId=\"7\">Data!$A$1</definedName>"
      "<definedName name=\"Elsewhere\">[1]Prices!$A$1</definedName>"
      "<definedName name=\"VALUES\">Data!$A$3</definedName>"
      "<definedName name=\"Empty\"></definedName>";
  const json document = imported(testing::xlsx_file(parts), "xlsx");
  // Objects compare whole, so an unexpected key fails the test too: "Half" keeps its comment as a
  // description, but nothing in its entry says it was hidden. A workbook name held as a formula
  // carries the first sheet's id, while a range carries the id of the sheet it points at.
  const json expected = json::array({
      {{"name", "Values"},
       {"sheetId", "import-1"},
       {"scope", "workbook"},
       {"range", range(0, 1, 0, 0)}},
      {{"name", "Rate"},
       {"sheetId", "import-2"},
       {"scope", "worksheet"},
       {"scopeSheetId", "import-2"},
       {"range", range(0, 0, 0, 0)}},
      {{"name", "Rate"},
       {"sheetId", "import-1"},
       {"scope", "workbook"},
       {"range", range(0, 0, 1, 1)}},
      {{"name", "Double"},
       {"sheetId", "import-1"},
       {"scope", "workbook"},
       {"formula", "=LAMBDA(x,x*2)"}},
      {{"name", "Half"},
       {"sheetId", "import-1"},
       {"scope", "workbook"},
       {"formula", "=0.5"},
       {"description", "One half"}},
      {{"name", "Total"},
       {"sheetId", "import-1"},
       {"scope", "workbook"},
       {"formula", "=SUM(Data!$A$1:$A$2)*Rate"}},
      {{"name", "Odd"},
       {"sheetId", "import-3"},
       {"scope", "workbook"},
       {"range", range(2, 2, 2, 2)}},
      {{"name", "Lost"}, {"sheetId", "import-1"}, {"scope", "workbook"}, {"formula", "=#REF!"}},
  });
  EXPECT_EQ(document["namedRanges"], expected);
  // Of the 20 names in the file, 8 came in and 3 built-in ones are not mentioned, which leaves
  // these 9.
  EXPECT_EQ(document["importedNamesLeftOut"],
            json::parse(R"J({"count": 9, "names": ["Gr\u00f6\u00dfe", "B2", "Relative", "Mixed",
                           "Both", "Gone", "Elsewhere", "VALUES", "Empty"]})J"));
}

TEST(ImportedNames, OdsNamedRangesAndExpressionsComeInWithTheirScope) {
  // The sheet's own "Rate" stands inside its table element, ahead of the workbook's names, and so
  // comes first in the result. "Total" spans two sheets with the same cell at both ends, which
  // shortens to one cell: 'Data:Q 2'!$B$5. "Here" is left out because its address, $Data.B5, is
  // relative.
  const std::string tables =
      "<table:table table:name=\"Data\"/>"
      "<table:table table:name=\"Q 2\"><table:named-expressions>"
      "<table:named-expression table:name=\"Rate\" table:base-cell-address=\"$'Q 2'.$A$1\" "
      "table:expression=\"0.5\"/></table:named-expressions></table:table>"
      "<table:named-expressions>"
      "<table:named-range table:name=\"Values\" table:base-cell-address=\"$Data.$A$1\" "
      "table:cell-range-address=\"$Data.$B$5:.$B$6\"/>"
      "<table:named-range table:name=\"Quarter\" table:base-cell-address=\"$Data.$A$1\" "
      "table:cell-range-address=\"$'Q 2'.$A$1\"/>"
      "<table:named-expression table:name=\"Total\" table:base-cell-address=\"$Data.$A$1\" "
      "table:expression=\"of:=SUM([$Data.$B$5:$'Q 2'.$B$5];Rate)\"/>"
      "<table:named-range table:name=\"Here\" table:base-cell-address=\"$Data.$A$1\" "
      "table:cell-range-address=\"$Data.B5\"/>"
      "</table:named-expressions>";
  const json document = imported(testing::ods_file(tables), "ods");
  const json expected = json::array({
      {{"name", "Rate"},
       {"sheetId", "import-2"},
       {"scope", "worksheet"},
       {"scopeSheetId", "import-2"},
       {"formula", "=0.5"}},
      {{"name", "Values"},
       {"sheetId", "import-1"},
       {"scope", "workbook"},
       {"range", range(4, 5, 1, 1)}},
      {{"name", "Quarter"},
       {"sheetId", "import-2"},
       {"scope", "workbook"},
       {"range", range(0, 0, 0, 0)}},
      {{"name", "Total"},
       {"sheetId", "import-1"},
       {"scope", "workbook"},
       {"formula", "=SUM('Data:Q 2'!$B$5,Rate)"}},
  });
  EXPECT_EQ(document["namedRanges"], expected);
  EXPECT_EQ(document["importedNamesLeftOut"], json::parse(R"J({"count": 1, "names": ["Here"]})J"));
}

// Names of whole columns and rows, in either file's way of writing them,
// come in as the ranges they mean.
TEST(ImportedNames, WholeColumnsAndRowsComeInAsTheirRanges) {
  testing::XlsxParts parts;
  parts.sheets = {{"Data", ""}, {"My data", ""}};
  parts.defined_names =
      "<definedName name=\"WholeCol\">Data!$A:$A</definedName>"
      "<definedName name=\"Columns\">'My data'!$B:$C</definedName>"
      "<definedName name=\"Header\">Data!$1:$1</definedName>";
  // The "range" parameter hides the helper function of that name inside the lambda; the calls
  // below still reach the function.
  const auto named = [](const char* name, const char* sheet, const json& range) {
    return json{{"name", name}, {"sheetId", sheet}, {"scope", "workbook"}, {"range", range}};
  };
  const json document = imported(testing::xlsx_file(parts), "xlsx");
  EXPECT_EQ(document["namedRanges"],
            json::array({named("WholeCol", "import-1", range(0, 1'048'575, 0, 0)),
                         named("Columns", "import-2", range(0, 1'048'575, 1, 2)),
                         named("Header", "import-1", range(0, 0, 0, 16'383))}));
  // When no name is left out the key is absent, rather than present with a count of zero.
  EXPECT_FALSE(document.contains("importedNamesLeftOut"));

  // An ODS file writes a whole column or row as an ordinary range up to its last cell. The column
  // ends at row 1048576, the same as in XLSX, but this header ends at AMJ, which is column 676 +
  // 13 * 26 + 10 = 1024. It therefore comes in with a maxCol of 1023 and is not widened to 16383.
  const std::string tables =
      "<table:table table:name=\"Data\"/><table:named-expressions>"
      "<table:named-range table:name=\"WholeCol\" table:base-cell-address=\"$Data.$A$1\" "
      "table:cell-range-address=\"$Data.$A$1:.$A$1048576\"/>"
      "<table:named-range table:name=\"Header\" table:base-cell-address=\"$Data.$A$1\" "
      "table:cell-range-address=\"$Data.$A$1:.$AMJ$1\"/>"
      "</table:named-expressions>";
  EXPECT_EQ(imported(testing::ods_file(tables), "ods")["namedRanges"],
            json::array({named("WholeCol", "import-1", range(0, 1'048'575, 0, 0)),
                         named("Header", "import-1", range(0, 0, 0, 1023))}));
}

// The model keeps 500 names; the notice names the first ten left out, each
// cut short, and counts them all.
TEST(ImportedNames, PastTheModelsLimitAreCountedAndTheFirstNamed) {
  testing::XlsxParts parts;
  parts.sheets = {{"Data", ""}};
  for (int n = 1; n <= 505; ++n) {
    parts.defined_names += "<definedName name=\"Name" + std::to_string(n) + "\">" +
                           std::to_string(n) + "</definedName>";
  }
  // Each of these is 51 characters long, past the 40 that the notice shows before its ellipsis.
  const std::string long_name = std::string(50, 'x') + "!";
  for (int n = 0; n < 6; ++n) {
    parts.defined_names += "<definedName name=\"" + long_name + "\">1</definedName>";
  }
  const json document = imported(testing::xlsx_file(parts), "xlsx");
  ASSERT_EQ(document["namedRanges"].size(), 500u);
  EXPECT_EQ(document["namedRanges"][499]["formula"], "=500");
  const std::string shown = std::string(40, 'x') + "\xE2\x80\xA6";
  // Names 501 to 505 and the six long ones make 11. The list stops at ten, so the long name
  // appears five times, not six.
  EXPECT_EQ(document["importedNamesLeftOut"]["count"], 11);
  EXPECT_EQ(document["importedNamesLeftOut"]["names"],
            json::array({"Name501", "Name502", "Name503", "Name504", "Name505", shown, shown, shown,
                         shown, shown}));
}

// LibreOffice's own saves of one workbook: a 3-D sum, a named range, a
// named formula over a 3-D range, and a name of one sheet hiding the
// workbook's name of the same text.
TEST(ImportedNames, LibreOfficeSavesKeepTheirNames) {
  for (const auto& [file, format] :
       {std::pair{"libreoffice-names.xlsx", "xlsx"}, std::pair{"libreoffice-names.ods", "ods"}}) {
    const json document = fixture(file, format);
    // A cell record is row, column and content, so index 2 reaches the content. The file type
    // decides the spelling of the reference: the XLSX text keeps B5:B5 as written, while
    // translating the ODS one gives a single cell and a quoted sheet span. The format is a plain
    // character pointer, and wrapping one side in a string makes this compare text, not addresses.
    EXPECT_EQ(document["sheets"][0]["cells"][0][2]["f"],
              format == std::string("xlsx") ? "=SUM(Jan:Dec!B5:B5)" : "=SUM('Jan:Dec'!B5)")
        << format;
    // Keys join the scope and the name, so the workbook's rate is "!Rate" and the third sheet's is
    // "import-3!Rate". Keyed by name alone, one would overwrite the other and the count of four
    // below would fail.
    std::map<std::string, json> names;
    for (const json& name : document["namedRanges"]) {
      names[name.value("scopeSheetId", "") + "!" + name["name"].get<std::string>()] = name;
    }
    ASSERT_EQ(names.size(), 4u) << document["namedRanges"].dump();
    EXPECT_EQ(names["!Marks"]["range"], range(4, 5, 1, 1)) << format;
    EXPECT_EQ(names["!Marks"]["sheetId"], "import-2") << format;
    EXPECT_EQ(names["!Rate"]["formula"], "=0.2") << format;
    EXPECT_EQ(names["import-3!Rate"]["formula"], "=0.5") << format;
    EXPECT_EQ(names["!Doubled"]["formula"], format == std::string("xlsx")
                                                ? "=SUM(Jan:Dec!$B$5:$B$5)*2"
                                                : "=SUM('Jan:Dec'!$B$5)*2")
        << format;
    EXPECT_FALSE(document.contains("importedNamesLeftOut")) << format;
  }
}

}  // namespace
}  // namespace vemra::formats
