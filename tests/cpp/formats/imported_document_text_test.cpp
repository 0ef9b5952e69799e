// The streamed document text must be exactly what the built document dumps
// to, but for the line breaks that part its cells: the command-line tool
// writes one, the editor is handed the other.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cpp/failure_text.h"

#include "formats/imported_workbook.h"
#include "formats/workbook_format.h"
#include "formats/workbook_import.h"
#include "formats/zip_archive.h"
#include "test_archives.h"

namespace vemra::formats {
namespace {

using testing_support::failure_text;

using nlohmann::json;

testing::Bytes fixture_bytes(const std::string& name) {
  std::ifstream file(VEMRA_TEST_FIXTURES "/formats/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void expect_same_text(const testing::Bytes& bytes, std::string_view format,
                      std::string_view title) {
  auto built = import_workbook(bytes, format, title);
  ASSERT_TRUE(built.has_value()) << built.error();
  std::ostringstream streamed;
  const auto written = write_imported_workbook(bytes, format, title, streamed);
  ASSERT_TRUE(written) << written.error();
  std::string text = streamed.str();
  std::erase(text, '\n');
  EXPECT_EQ(text, built.value().dump());
}

class ProgramMadeFileText : public ::testing::TestWithParam<const char*> {};

TEST_P(ProgramMadeFileText, MatchesTheBuiltDocument) {
  const testing::Bytes bytes = fixture_bytes(GetParam());
  ASSERT_FALSE(bytes.empty()) << GetParam();
  expect_same_text(bytes, format_from_path(GetParam()).value_or(""), "Book");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ProgramMadeFileText,
                         ::testing::Values("libreoffice-cells.xlsx", "libreoffice-cells.ods",
                                           "openpyxl-cells.xlsx", "libreoffice-1904.xlsx",
                                           "openpyxl-1904.xlsx", "libreoffice-1904.ods"));

// Several sheets, one of them empty, names and texts that need escaping, a
// title with them too, and formulas counted ahead of the cells they are in.
TEST(FormatsDocumentText, EscapesAndSheetsMatchTheBuiltDocument) {
  const std::string tables =
      "<table:table table:name='Say \"hi\" \\ \xC3\xA9t\xC3\xA9'><table:table-row>"
      "<table:table-cell office:value-type='string'><text:p>tab\tquote\" "
      "\xE2\x82\xAC</text:p></table:table-cell>"
      "<table:table-cell table:formula='of:=[.A1]&amp;\"!\"'/>"
      "<table:table-cell office:value-type='float' office:value='-0.5'/>"
      "</table:table-row></table:table>"
      "<table:table table:name='Empty'/>"
      "<table:table table:name='Third'><table:table-row>"
      "<table:table-cell office:value-type='boolean' office:boolean-value='false'/>"
      "<table:table-cell office:value-type='date' office:date-value='2024-03-01'/>"
      "<table:table-cell table:formula='of:=SUM([.A1:.B1])' office:value-type='float' "
      "office:value='1'/>"
      "</table:table-row></table:table>";
  const testing::Bytes bytes = testing::ods_file(tables);
  auto built = import_workbook(bytes, "ods", "");
  ASSERT_TRUE(built.has_value()) << built.error();
  ASSERT_EQ(built.value()["sheets"].size(), 3u);
  ASSERT_EQ(built.value()["importedFormulaCount"], 2);
  expect_same_text(bytes, "ods", "Marks \"2024\"\n\xC3\xA9");
}

// Each sheet's cells open and close on a line break and their records are
// parted by one every few thousand, the line's first after a comma; nothing
// else breaks a line, even a text that holds a line break, a comma or "[".
TEST(FormatsDocumentText, CellsArePartedIntoLines) {
  const std::size_t rows = 2 * ImportedWorkbook::kCellsPerLine + 1;
  const std::string tables =
      "<table:table table:name='Long'><table:table-row table:number-rows-repeated='" +
      std::to_string(rows) +
      "'><table:table-cell office:value-type='string'><text:p>a<text:line-break/>],[b</text:p>"
      "</table:table-cell></table:table-row></table:table><table:table table:name='Empty'/>";
  std::ostringstream streamed;
  ASSERT_TRUE(write_imported_workbook(testing::ods_file(tables), "ods", "Book", streamed));
  std::vector<std::string> lines;
  std::istringstream text(streamed.str());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_TRUE(lines[0].ends_with("\"cells\":["));
  const std::vector<std::size_t> per_line = {ImportedWorkbook::kCellsPerLine,
                                             ImportedWorkbook::kCellsPerLine, 1};
  for (std::size_t n = 0; n < per_line.size(); ++n) {
    const std::string& records = lines[1 + n];
    EXPECT_EQ(records.starts_with(','), n > 0);
    const json parsed = json::parse("[" + records.substr(n > 0 ? 1 : 0) + "]");
    EXPECT_EQ(parsed.size(), per_line[n]);
    EXPECT_EQ(parsed.front()[2]["v"], "a\n],[b");
  }
  EXPECT_TRUE(lines[4].starts_with("]") && lines[4].ends_with("\"cells\":["));
  EXPECT_EQ(lines[5], "");
  EXPECT_TRUE(lines[6].starts_with("]"));
}

// Shared strings shown by several cells, and by a formula whose cached value
// is dropped, come out whole in the text too.
TEST(FormatsDocumentText, SharedStringsMatchTheBuiltDocument) {
  testing::XlsxParts parts;
  parts.shared_strings = "<si><t>often \"quoted\"</t></si><si><t>once</t></si>";
  parts.sheets = {
      {"One",
       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><f>A1</f><v>0</v></c>"
       "<c r=\"C1\" t=\"s\"><v>1</v></c></row>"},
      {"Two", "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c></row>"}};
  expect_same_text(testing::xlsx_file(parts), "xlsx", "Book");
}

// A file the import refuses, even after a sheet of cells was read, writes
// nothing and fails with the same message.
TEST(FormatsDocumentText, RefusedFileWritesNothing) {
  const testing::XlsxParts late_failure{.sheets = {
                                            {"One", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"},
                                            {"Two", "<row r=\"1\"><c r=\"1A\"><v>2</v></c></row>"},
                                        }};
  const std::vector<std::pair<testing::Bytes, std::string>> refused = {
      {testing::xlsx_file(late_failure), "The XLSX file has an invalid cell reference \"1A\"."},
      {testing::Bytes{'n', 'o', 't', ' ', 'a', ' ', 'z'}, std::string(kDamagedArchiveMessage)},
  };
  for (const auto& [bytes, message] : refused) {
    EXPECT_EQ(import_workbook(bytes, "xlsx", "Book").error(), message);
    std::ostringstream streamed;
    EXPECT_EQ(failure_text(write_imported_workbook(bytes, "xlsx", "Book", streamed)), message);
    EXPECT_EQ(streamed.str(), "");
  }
}

// A stream that stops taking text is a failure, never a success.
TEST(FormatsDocumentText, StreamThatFailsIsReported) {
  std::ostringstream closed;
  closed.setstate(std::ios::badbit);
  EXPECT_EQ(failure_text(write_imported_workbook(fixture_bytes("libreoffice-cells.ods"), "ods",
                                                 "Book", closed)),
            "The workbook document could not be written.");
}

}  // namespace
}  // namespace vemra::formats
