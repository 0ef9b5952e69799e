// Generated files whose reading once grew faster than their size: each shape
// is made small to show how the import's work counters grow with it, and at
// the size that reaches a limit, where it must be refused at once.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "formats/import_budget.h"
#include "formats/workbook_import.h"
#include "formats/workbook_limits.h"
#include "test_archives.h"

namespace vemra::formats {
namespace {

using testing::Bytes;
using testing::Entries;

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;
const std::string kTooLarge(kWorkbookTooLargeMessage);

// Reserves the final size first, since some tests ask for a million pieces or more.
std::string repeated(std::string_view piece, std::size_t count) {
  std::string out;
  out.reserve(piece.size() * count);
  for (std::size_t n = 0; n < count; ++n) out += piece;
  return out;
}

// A one-sheet workbook with a shared string and a cell format, so that every
// part the import reads is there.
Entries small_xlsx_entries(std::string sheet_data = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>") {
  testing::XlsxParts parts;
  // The sheet data goes in as raw XML, so callers can pass rows and cells that are empty, repeated
  // or without a position.
  parts.sheets = {{"S", std::move(sheet_data)}};
  parts.shared_strings = "<si><t>a</t></si>";
  parts.styles = "<cellXfs><xf/></cellXfs>";
  return testing::xlsx_entries(parts);
}

// The rows land inside a single table named S, which lets a caller vary the row markup alone.
Entries small_ods_entries(
    std::string rows = "<table:table-row><table:table-cell/></table:table-row>") {
  return testing::ods_entries("<table:table table:name=\"S\">" + rows + "</table:table>");
}

// Returns a reference into `entries`, so callers edit the part in place; adding entries afterwards
// may invalidate it. An unknown name throws, so a mistyped part fails the test instead of leaving
// the workbook unchanged.
std::string& entry(Entries& entries, std::string_view name) {
  for (auto& [entry_name, data] : entries) {
    if (entry_name == name) return data;
  }
  throw std::invalid_argument("no entry " + std::string(name));
}

// Puts `xml` last inside the root element of the entry.
void insert_at_root_end(Entries& entries, std::string_view name, const std::string& xml) {
  std::string& data = entry(entries, name);
  // The last closing tag in a well-formed part is the root's own, so the text becomes the root's
  // last child. The part must therefore close its root with a separate end tag.
  data.insert(data.rfind("</"), xml);
}

// Puts `xml` right after the first `after` in the entry.
void insert_after(Entries& entries, std::string_view name, std::string_view after,
                  const std::string& xml) {
  std::string& data = entry(entries, name);
  // The first occurrence counts and has to exist. With `">` as the marker, an XML declaration is
  // passed over because it ends in `?>`, and the text goes after the first tag that ends with a
  // quoted attribute.
  data.insert(data.find(after) + after.size(), xml);
}

// Counts the uncompressed data without names or ZIP headers, which makes it the yardstick for the
// bytes the XML parser scans.
std::size_t total_bytes(const Entries& entries) {
  std::size_t total = 0;
  for (const auto& [name, data] : entries) total += data.size();
  return total;
}

struct Outcome {
  std::expected<nlohmann::json, std::string> result;
  // Kept beside the result so that the counters can still be read after a refusal, when there is
  // no document to look at.
  ImportBudget budget;
};

Outcome import_entries(const Entries& entries, std::string_view format) {
  Outcome outcome;
  // Each call starts with a fresh budget, which import_workbook fills as it works. Counters of two
  // outcomes can therefore be subtracted, and the cost of the parts they share cancels out.
  outcome.result = import_workbook(testing::make_zip(entries), format, "Book", outcome.budget);
  return outcome;
}

std::string error_of(const Outcome& outcome) {
  // A success gets a text of its own, so a test that expected a refusal fails with a readable
  // comparison instead of asking a successful result for its error.
  return outcome.result.has_value() ? "(imported)" : outcome.result.error();
}

// One long token in one XML part: expat keeps an unfinished token and scans it
// again from its start whenever more bytes come. Fed well, no byte is scanned
// more than three times.

struct TokenPlace {
  // Becomes the suffix of the test's name, so it has to be unique in the suite and made of
  // letters, digits and underscores.
  const char* name;
  const char* format;
  const char* entry;
};

// GoogleTest finds this by argument lookup and prints the place's name in failures, where it would
// otherwise dump the struct's raw bytes.
void PrintTo(const TokenPlace& place, std::ostream* out) {
  *out << place.name;
}

Entries entries_with_token(const TokenPlace& place, const std::string& token) {
  Entries entries =
      std::string_view(place.format) == "ods" ? small_ods_entries() : small_xlsx_entries();
  insert_at_root_end(entries, place.entry, token);
  return entries;
}

// Both shapes are one token however long they get: a comment, and a start tag with one huge
// attribute value. The import skips the unknown element, so a token within the bound leaves the
// workbook importable.
const std::function<std::string(std::size_t)> kLongTokens[] = {
    [](std::size_t length) { return "<!--" + std::string(length, 'x') + "-->"; },
    [](std::size_t length) { return "<unknown a=\"" + std::string(length, 'x') + "\"/>"; },
};

class LongToken : public ::testing::TestWithParam<TokenPlace> {};

TEST_P(LongToken, IsScannedAFewTimesAndRefusedPastItsBound) {
  const TokenPlace& place = GetParam();
  for (const auto& make_token : kLongTokens) {
    // The same factor of three must hold at every length. Rescanning from the token's start for
    // each small feed would grow with the square of the length and break the bound as the token
    // gets longer.
    for (const std::size_t length : {256 * kKiB, 1 * kMiB, 2 * kMiB}) {
      const Entries entries = entries_with_token(place, make_token(length));
      const Outcome outcome = import_entries(entries, place.format);
      ASSERT_TRUE(outcome.result.has_value()) << error_of(outcome);
      EXPECT_LE(outcome.budget.scanned_bytes(), 3 * total_bytes(entries)) << length;
    }
    // Past the token bound the import must refuse, and the scan bound still applies, so the
    // refusal itself may not come after costly rescanning.
    const Entries entries = entries_with_token(place, make_token(kMaxXmlTokenBytes + 256 * kKiB));
    const Outcome outcome = import_entries(entries, place.format);
    EXPECT_EQ(error_of(outcome), kTooLarge);
    EXPECT_LE(outcome.budget.scanned_bytes(), 3 * total_bytes(entries));
  }
}

// Covers the XML parts that the two small workbooks are built with, since a parser fed differently
// for one part would escape a test of the others. Each entry name must exist in the small workbook
// of its format.
INSTANTIATE_TEST_SUITE_P(
    EveryPart, LongToken,
    ::testing::Values(TokenPlace{"package_relationships", "xlsx", "_rels/.rels"},
                      TokenPlace{"workbook", "xlsx", "xl/workbook.xml"},
                      TokenPlace{"workbook_relationships", "xlsx", "xl/_rels/workbook.xml.rels"},
                      TokenPlace{"shared_strings", "xlsx", "xl/sharedStrings.xml"},
                      TokenPlace{"styles", "xlsx", "xl/styles.xml"},
                      TokenPlace{"worksheet", "xlsx", "xl/worksheets/sheet1.xml"},
                      TokenPlace{"ods_content", "ods", "content.xml"}),
    [](const auto& info) { return std::string(info.param.name); });

// Elements that hold nothing still cost a step each.

struct EmptyElements {
  const char* name;
  const char* format;
  // Builds the whole workbook with the given number of empty elements in it; the rest must not
  // change with that number, or the step difference would no longer be theirs alone.
  std::function<Entries(std::size_t)> make;
};

void PrintTo(const EmptyElements& shape, std::ostream* out) {
  *out << shape.name;
}

class EmptyElementSteps : public ::testing::TestWithParam<EmptyElements> {};

TEST_P(EmptyElementSteps, CostOneStepEach) {
  const EmptyElements& shape = GetParam();
  const Outcome smaller = import_entries(shape.make(1000), shape.format);
  const Outcome larger = import_entries(shape.make(3000), shape.format);
  ASSERT_TRUE(smaller.result.has_value()) << error_of(smaller);
  ASSERT_TRUE(larger.result.has_value()) << error_of(larger);
  // The 2000 extra elements must account for exactly 2000 extra steps. Comparing two sizes removes
  // the fixed steps of the surrounding workbook, so those need not be known here.
  EXPECT_EQ(larger.budget.steps_taken() - smaller.budget.steps_taken(), 2000u);
}

INSTANTIATE_TEST_SUITE_P(
    Import, EmptyElementSteps,
    ::testing::Values(
        EmptyElements{"xlsx_cells", "xlsx",
                      [](std::size_t n) {
                        // All the cells sit in one row, so the row's own step is part of the fixed
                        // cost; the rows shape below measures that step separately.
                        return small_xlsx_entries("<row>" + repeated("<c/>", n) + "</row>");
                      }},
        EmptyElements{"xlsx_rows", "xlsx",
                      [](std::size_t n) { return small_xlsx_entries(repeated("<row/>", n)); }},
        EmptyElements{"ods_cells", "ods",
                      [](std::size_t n) {
                        return small_ods_entries("<table:table-row>" +
                                                 repeated("<table:table-cell/>", n) +
                                                 "</table:table-row>");
                      }},
        EmptyElements{
            "ods_rows", "ods",
            [](std::size_t n) { return small_ods_entries(repeated("<table:table-row/>", n)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EmptyElementSteps, AreRefusedAtTheFirstStepPastTheBudget) {
  // The cells alone would use up the whole budget, and the row around them costs a step too, so
  // the limit is certain to be passed before the sheet ends.
  const Outcome outcome = import_entries(
      small_xlsx_entries("<row>" + repeated("<c/>", kMaxImportSteps) + "</row>"), "xlsx");
  EXPECT_EQ(error_of(outcome), kTooLarge);
  // Exactly one step over the limit means that counting stopped at the element that crossed it,
  // with none of the remaining ones visited.
  EXPECT_EQ(outcome.budget.steps_taken(), kMaxImportSteps + 1);
}

// Tables read before the cells count each entry as it comes, empty or not.

struct TableShape {
  const char* name;
  const char* entry;
  const char* after;          // the entries go right after this text
  const char* table_entry;    // one entry of the table
  // For `<si><t>ab</t></si>` the kept bytes are the two of "ab" and the elements are si and t. A
  // number format keeps only its code "0.0", and a relationship keeps one byte each of its id,
  // type and target.
  std::uint64_t entry_bytes;  // the bytes of it that are kept
  std::uint64_t elements;     // the elements it is made of
};

void PrintTo(const TableShape& shape, std::ostream* out) {
  *out << shape.name;
}

Entries entries_with_table(const TableShape& shape, std::size_t count) {
  Entries entries = small_xlsx_entries();
  insert_after(entries, shape.entry, shape.after, repeated(shape.table_entry, count));
  return entries;
}

class TableEntries : public ::testing::TestWithParam<TableShape> {};

TEST_P(TableEntries, AreCountedAsReadAndRefusedAtTheFirstPastTheBudget) {
  const TableShape& shape = GetParam();
  // The fixed part makes an entry that keeps no text cost something too; without it, empty entries
  // could fill a table without ever reaching the limit.
  const std::uint64_t entry_cost = shape.entry_bytes + kTableEntryBytes;
  const Outcome smaller = import_entries(entries_with_table(shape, 1000), "xlsx");
  const Outcome larger = import_entries(entries_with_table(shape, 3000), "xlsx");
  ASSERT_TRUE(smaller.result.has_value()) << error_of(smaller);
  ASSERT_TRUE(larger.result.has_value()) << error_of(larger);
  // The added entries are identical, even in their ids, and each is still charged in full: repeats
  // are not merged before they are counted.
  EXPECT_EQ(larger.budget.table_bytes() - smaller.budget.table_bytes(), 2000 * entry_cost);
  EXPECT_EQ(larger.budget.steps_taken() - smaller.budget.steps_taken(), 2000 * shape.elements);

  // The smallest number of entries whose cost alone exceeds the limit: with a limit of 100 and a
  // cost of 30, 100 / 30 + 1 gives 4, and 4 entries cost 120. The 1000 added below must go unread.
  const std::size_t past_limit = kMaxTableBytes / entry_cost + 1;
  const Outcome refused = import_entries(entries_with_table(shape, past_limit + 1000), "xlsx");
  EXPECT_EQ(error_of(refused), kTooLarge);
  // The two bounds together show that this limit caused the refusal, rather than the step budget,
  // and that at most one entry was charged beyond it.
  EXPECT_GT(refused.budget.table_bytes(), kMaxTableBytes);
  EXPECT_LE(refused.budget.table_bytes(), kMaxTableBytes + entry_cost);
}

INSTANTIATE_TEST_SUITE_P(
    Xlsx, TableEntries,
    ::testing::Values(
        TableShape{"empty_shared_strings", "xl/sharedStrings.xml", "\">", "<si/>", 0, 1},
        TableShape{"shared_strings", "xl/sharedStrings.xml", "\">", "<si><t>ab</t></si>", 2, 2},
        TableShape{"cell_formats", "xl/styles.xml", "<cellXfs>", "<xf/>", 0, 1},
        TableShape{"number_formats", "xl/styles.xml", "\">",
                   "<numFmt numFmtId=\"200\" formatCode=\"0.0\"/>", 3, 1},
        TableShape{"relationships", "xl/_rels/workbook.xml.rels", "\">",
                   "<Relationship Id=\"x\" Type=\"t\" Target=\"u\"/>", 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// However many sheet entries follow, the work stops at the first past 128.
TEST(SheetEntries, AreRefusedAtTheFirstPastTheLimit) {
  // Zero means not yet measured. The first and smallest count sets the value, and the larger ones
  // must match it exactly.
  std::uint64_t steps_at_limit = 0;
  for (const std::size_t count : {kMaxWorksheets, std::size_t{10'000}, std::size_t{1'000'000}}) {
    Entries entries = small_xlsx_entries();
    // The workbook's own sheet follows the inserted ones, so adding exactly kMaxWorksheets already
    // makes one too many.
    insert_after(entries, "xl/workbook.xml", "<sheets>", repeated("<sheet/>", count));
    const Outcome outcome = import_entries(entries, "xlsx");
    EXPECT_EQ(error_of(outcome), kWorksheetCountMessage) << count;
    if (steps_at_limit == 0) steps_at_limit = outcome.budget.steps_taken();
    EXPECT_EQ(outcome.budget.steps_taken(), steps_at_limit) << count;
  }
}

// Dependents of one long relative shared formula, all in one cell: each one
// moves the whole formula again.

Entries shared_formula_dependents(std::size_t references, std::size_t dependents) {
  // Gives "A1+A1+..." with a length of 2 + 3 * (references - 1), which is the 3 * references - 1
  // used below: 299 characters for 100 references.
  std::string formula = "A1";
  for (std::size_t n = 1; n < references; ++n) formula += "+A1";
  return small_xlsx_entries(
      "<row r=\"2\"><c r=\"B2\"><f t=\"shared\" si=\"0\" ref=\"B2\">" + formula + "</f></c>" +
      repeated("<c r=\"B2\"><f t=\"shared\" si=\"0\"/></c>", dependents) + "</row>");
}

TEST(SharedFormulaDependents, CostStepsByTheLengthOfEachMove) {
  for (const std::size_t references : {100u, 1000u}) {
    const std::uint64_t formula_length = 3 * references - 1;
    const Outcome smaller = import_entries(shared_formula_dependents(references, 100), "xlsx");
    const Outcome larger = import_entries(shared_formula_dependents(references, 300), "xlsx");
    ASSERT_TRUE(smaller.result.has_value()) << error_of(smaller);
    ASSERT_TRUE(larger.result.has_value()) << error_of(larger);
    // Each of the 200 extra dependents must cost at least a step per 16 characters moved. For 299
    // characters that is 18 steps each, 3600 in all; for 2999 it is 187 each, 37,400 in all. It is
    // a lower bound because the elements take steps of their own.
    EXPECT_GE(larger.budget.steps_taken() - smaller.budget.steps_taken(),
              200 * (formula_length / 16));
  }
}

TEST(SharedFormulaDependents, AreRefusedWhenTheirMovesSpendTheBudget) {
  // The largest formula a cell may hold, moved for 100,000 dependents.
  const Outcome outcome = import_entries(shared_formula_dependents(2730, 100'000), "xlsx");
  EXPECT_EQ(error_of(outcome), kTooLarge);
  // A move is charged by its length, so the last one may overshoot the limit, but by no more than
  // one formula's length.
  EXPECT_LE(outcome.budget.steps_taken(), kMaxImportSteps + kMaxFormulaLength);
  // The little document text shows that the work of moving formulas was stopped by the step budget
  // and not by the text limit.
  EXPECT_LT(outcome.budget.document_text_bytes(), 64 * kKiB);
}

// One text or formula shown by every cell: the document's text grows with
// each cell that shows it.

struct FannedOut {
  const char* name;
  const char* format;
  std::function<Entries(std::size_t length, std::size_t rows)> make;
};

void PrintTo(const FannedOut& shape, std::ostream* out) {
  *out << shape.name;
}

// `first_row` stands for the first cell of row 1, followed by nine ordinary ones. Passing an empty
// text leaves that row with nine cells, while later rows have ten either way, so differences
// between two row counts stay exact.
std::string ten_cells_a_row(std::string_view first_row, std::string_view cell, std::size_t rows) {
  std::string data = "<row r=\"1\">" + std::string(first_row) + repeated(cell, 9) + "</row>";
  for (std::size_t row = 2; row <= rows; ++row) {
    data += "<row r=\"" + std::to_string(row) + "\">" + repeated(cell, 10) + "</row>";
  }
  return data;
}

class FannedOutText : public ::testing::TestWithParam<FannedOut> {};

TEST_P(FannedOutText, CountsAsTheDocumentTextItMakes) {
  const FannedOut& shape = GetParam();
  const std::size_t length = 1000;
  const Outcome smaller = import_entries(shape.make(length, 100), shape.format);
  const Outcome larger = import_entries(shape.make(length, 300), shape.format);
  ASSERT_TRUE(smaller.result.has_value()) << error_of(smaller);
  ASSERT_TRUE(larger.result.has_value()) << error_of(larger);
  // The counter may overestimate but must not fall below the serialised size, or a document could
  // outgrow the limit unnoticed.
  EXPECT_GE(smaller.budget.document_text_bytes(), smaller.result.value().dump().size());
  // 200 more rows of ten cells with 1000 characters each must add at least 2,000,000 bytes,
  // although the file stores the text just once.
  EXPECT_GE(larger.budget.document_text_bytes() - smaller.budget.document_text_bytes(),
            200 * 10 * length);

  // 250,000 cells of it: about 260 MB of text the page would have to parse.
  const Outcome refused = import_entries(shape.make(length, 25'000), shape.format);
  EXPECT_EQ(error_of(refused), kTooLarge);
  // Unlike the step and table counters above, this one must not end past its limit, even when the
  // import is refused.
  EXPECT_LE(refused.budget.document_text_bytes(), kMaxDocumentTextBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Import, FannedOutText,
    ::testing::Values(
        FannedOut{"xlsx_shared_string", "xlsx",
                  [](std::size_t length, std::size_t rows) {
                    Entries entries =
                        small_xlsx_entries(ten_cells_a_row("", "<c t=\"s\"><v>0</v></c>", rows));
                    // Swaps the eight characters of `<t>a</t>` for the long text, so the sheet's
                    // cells, which all point at string 0, show it without the sheet growing.
                    entry(entries, "xl/sharedStrings.xml")
                        .replace(entry(entries, "xl/sharedStrings.xml").find("<t>a</t>"), 8,
                                 "<t>" + std::string(length, 'y') + "</t>");
                    return entries;
                  }},
        FannedOut{"xlsx_shared_formula", "xlsx",
                  [](std::size_t length, std::size_t rows) {
                    // The formula is "1" followed by length / 2 times "+1", so 1001 characters for
                    // a length of 1000. It has no cell references, so moving it leaves its text
                    // the same. The range spans ten columns and the 25,000 rows of the largest
                    // case.
                    const std::string anchor = "<c><f t=\"shared\" si=\"0\" ref=\"A1:J25000\">1" +
                                               repeated("+1", length / 2) + "</f></c>";
                    return small_xlsx_entries(
                        ten_cells_a_row(anchor, "<c><f t=\"shared\" si=\"0\"/></c>", rows));
                  }},
        FannedOut{"ods_repeated_text", "ods",
                  [](std::size_t length, std::size_t rows) {
                    // One row element and one cell element describe the whole grid through their
                    // repeat counts, so the file stays nearly the same size while the document
                    // grows with `rows`.
                    return small_ods_entries(
                        "<table:table-row table:number-rows-repeated=\"" + std::to_string(rows) +
                        "\"><table:table-cell table:number-columns-repeated=\"10\" "
                        "office:value-type=\"string\"><text:p>" +
                        std::string(length, 'y') +
                        "</text:p></table:table-cell></table:table-row>");
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// The document an import makes is counted as the package's workbook entry
// holds it, against the one limit both keep: a workbook that fills it opens,
// one cell more does not.

Entries rows_of_one_text(std::size_t rows, std::size_t length) {
  // One cell to a row, so the row count is also the cell count, and the text sits in an attribute
  // instead of a paragraph.
  return small_ods_entries("<table:table-row table:number-rows-repeated=\"" + std::to_string(rows) +
                           "\"><table:table-cell office:value-type=\"string\" office:string-value=\"" +
                           std::string(length, 'y') + "\"/></table:table-row>");
}

TEST(DocumentLimit, AWorkbookFillingThePackageEntryImportsAndOneCellMoreIsRefused) {
  // The text budget has to stay below the size allowed for the package's workbook entry, or an
  // import could succeed and then not fit where it is saved.
  static_assert(kMaxDocumentTextBytes < kMaxWorkbookEntryBytes);
  const Outcome sample = import_entries(rows_of_one_text(100, kMaxCellTextLength), "ods");
  ASSERT_TRUE(sample.result.has_value()) << error_of(sample);
  // Measured from a sample instead of written down, so the test follows changes in how a cell is
  // counted. The longest cell text keeps the number of cells needed to fill the limit small.
  const std::uint64_t per_cell = sample.budget.document_text_bytes() / 100;
  const std::size_t fitting = kMaxDocumentTextBytes / per_cell;
  const Outcome full = import_entries(rows_of_one_text(fitting, kMaxCellTextLength), "ods");
  ASSERT_TRUE(full.result.has_value()) << error_of(full);
  // Checks that the repeated row really became that many separate cells, since a document that
  // dropped some would also fit the limit.
  EXPECT_EQ(full.result.value()["sheets"][0]["cells"].size(), fitting);
  EXPECT_EQ(error_of(import_entries(rows_of_one_text(fitting + 1, kMaxCellTextLength), "ods")), kTooLarge);
}

}  // namespace
}  // namespace vemra::formats
