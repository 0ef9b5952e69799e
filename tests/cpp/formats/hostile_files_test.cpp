// Small files made to cost the import far more than their size: each must be
// answered (imported or refused with a clear message) while the heap the
// import holds and the steps it takes stay bounded. The files are made by
// fixtures/formats/make_hostile_files.py, or below by small generators.

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "formats/import_budget.h"
#include "formats/workbook_format.h"
#include "formats/workbook_import.h"
#include "formats/workbook_limits.h"
#include "test_archives.h"

namespace {

// Bytes this test program holds through operator new, now and at most.
std::atomic<std::size_t> heap_in_use{0};
std::atomic<std::size_t> heap_peak{0};

void* counted_new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  const std::size_t now = heap_in_use += malloc_usable_size(block);
  std::size_t peak = heap_peak.load();
  while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
  }
  return block;
}

void counted_delete(void* block) noexcept {
  if (!block) return;
  heap_in_use -= malloc_usable_size(block);
  std::free(block);
}

// The most the heap grew above its level at the start of the measurement.
class HeapGrowth {
 public:
  HeapGrowth() : start_(heap_in_use.load()) { heap_peak = start_; }
  std::size_t peak_bytes() const { return heap_peak.load() - start_; }

 private:
  std::size_t start_;
};

}  // namespace

void* operator new(std::size_t size) {
  return counted_new(size);
}
void* operator new[](std::size_t size) {
  return counted_new(size);
}
// The nothrow forms too: a sanitizer's own would not pair with ours.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return counted_new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  counted_delete(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  counted_delete(block);
}
void operator delete(void* block) noexcept {
  counted_delete(block);
}
void operator delete[](void* block) noexcept {
  counted_delete(block);
}
void operator delete(void* block, std::size_t) noexcept {
  counted_delete(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  counted_delete(block);
}

namespace vemra::formats {
namespace {

using nlohmann::json;

constexpr std::size_t kMiB = 1 << 20;

testing::Bytes hostile_file(const std::string& name) {
  std::ifstream file(VEMRA_TEST_FIXTURES "/formats/hostile/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct HostileFile {
  const char* name;
  const char* refusal;  // nullptr: the file imports
  std::size_t max_heap_bytes;
};

void PrintTo(const HostileFile& file, std::ostream* out) {
  *out << file.name;
}

class HostileFiles : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileFiles, AreAnsweredWithinBoundedHeap) {
  const HostileFile& file = GetParam();
  const testing::Bytes bytes = hostile_file(file.name);
  ASSERT_FALSE(bytes.empty()) << file.name;
  ASSERT_LT(bytes.size(), 32u * 1024);
  const auto format = format_from_path(file.name).value_or("");
  const HeapGrowth growth;
  auto result = import_workbook(bytes, format, "Book");
  if (file.refusal) {
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), file.refusal);
  } else {
    EXPECT_TRUE(result.has_value()) << result.error();
  }
  EXPECT_LE(growth.peak_bytes(), file.max_heap_bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Import, HostileFiles,
    ::testing::Values(
        HostileFile{"far-row-shared-formula.xlsx",
                    "A cell lies outside the supported sheet dimensions.", 1 * kMiB},
        // No result fills that area: its numbers are the sheet's own, more
        // than a workbook holds.
        HostileFile{"matrix-over-repeated-rows.ods", kCellLimitMessage.data(), 64 * kMiB},
        HostileFile{"one-anchor-array-formulas.xlsx", nullptr, 32 * kMiB},
        HostileFile{"space-runs-repeated.ods", "The workbook is too large to open.", 8 * kMiB},
        HostileFile{"space-runs-in-paragraph.ods", nullptr, 2 * kMiB},
        HostileFile{"long-shared-formula.xlsx",
                    "The formula in cell A1 of the sheet \"S\" is longer than 8,192 characters.",
                    2 * kMiB},
        // Every copy of the formula is text the document would hold, so this
        // one may grow to the document's text budget, and no further.
        HostileFile{"shared-formula-copies.xlsx", "The workbook is too large to open.",
                    kMaxDocumentTextBytes + 64 * kMiB},
        HostileFile{"one-string-everywhere.xlsx", "The workbook is too large to open.", 8 * kMiB},
        // The row's texts are held until it ends, counted as document text.
        HostileFile{"long-texts-in-one-row.ods", "The workbook is too large to open.",
                    kMaxDocumentTextBytes + 32 * kMiB},
        // Each cell's text is gathered to eight times a cell's length and
        // cut: the cut text holds no more than it counts.
        HostileFile{"space-runs-in-many-cells.ods", "The workbook is too large to open.",
                    kMaxDocumentTextBytes + 32 * kMiB}),
    [](const auto& info) {
      std::string name = info.param.name;
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
      return name;
    });

// The last of 50,000 array formulas at A1 holds the cell; of the numbers
// below, the one in its result area A1:B2 is dropped and the rest kept.
TEST(HostileFileContents, ArrayFormulasAtOneCellKeepOneArea) {
  auto result = import_workbook(hostile_file("one-anchor-array-formulas.xlsx"), "xlsx", "Book");
  ASSERT_TRUE(result.has_value()) << result.error();
  const json& cells = result.value()["sheets"][0]["cells"];
  ASSERT_EQ(cells.size(), 50'000u);
  EXPECT_EQ(cells[0], json::parse(R"J([0,0,{"f":"=SEQUENCE(2,2)"}])J"));
  EXPECT_EQ(cells[1], json::parse(R"J([2,0,{"v":3}])J"));
  EXPECT_EQ(cells[49'999], json::parse(R"J([50000,0,{"v":3}])J"));
}

TEST(HostileFileContents, OverlongParagraphIsCutWithOneWarning) {
  auto result = import_workbook(hostile_file("space-runs-in-paragraph.ods"), "ods", "Book");
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(result.value()["importWarnings"], json::array({std::string(kCutTextWarning)}));
  EXPECT_EQ(result.value()["sheets"][0]["cells"][0][2]["v"], std::string(kMaxCellTextLength, ' '));
}

// Generated files whose work or memory once went uncounted. Each is imported
// under a budget whose counts are checked; the time and the heap's peak are
// reported, not asserted.

struct Measured {
  std::expected<json, std::string> result;
  ImportBudget budget;
  std::size_t peak_heap_bytes = 0;
};

Measured import_measured(const std::string& label, const testing::Bytes& bytes,
                         std::string_view format) {
  Measured measured;
  const HeapGrowth growth;
  const auto started = std::chrono::steady_clock::now();
  measured.result = import_workbook(bytes, format, "Book", measured.budget);
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - started;
  measured.peak_heap_bytes = growth.peak_bytes();
  std::cout << "[ measure  ] " << label << " (" << bytes.size() / 1024
            << " KB): " << elapsed.count() << " ms, heap peak " << measured.peak_heap_bytes / kMiB
            << " MB, steps " << measured.budget.steps_taken() << ", "
            << (measured.result ? "imported" : measured.result.error()) << "\n";
  return measured;
}

std::string repeated(std::string_view piece, std::size_t count) {
  std::string out;
  out.reserve(piece.size() * count);
  for (std::size_t n = 0; n < count; ++n) out += piece;
  return out;
}

// One number format of 4,000,000 characters shared by 2,500 cell formats:
// read once, and that reading counted.
TEST(GeneratedHostileFiles, ANumberFormatSharedByManyCellFormatsIsReadOnce) {
  const std::size_t code_length = 4'000'000;
  testing::XlsxParts parts;
  parts.styles = "<numFmts><numFmt numFmtId=\"200\" formatCode=\"" + std::string(code_length, 'd') +
                 "\"/></numFmts><cellXfs>" + repeated("<xf numFmtId=\"200\"/>", 2'500) +
                 "</cellXfs>";
  parts.sheets = {{"S", "<row r=\"1\"><c r=\"A1\" s=\"2499\"><v>45000</v></c></row>"}};
  const Measured measured =
      import_measured("number format shared by 2,500 styles", testing::xlsx_file(parts), "xlsx");
  ASSERT_TRUE(measured.result.has_value()) << measured.result.error();
  EXPECT_EQ(measured.result.value()["sheets"][0]["cells"][0][2]["s"]["numFormat"], "date");
  const std::uint64_t reading = code_length / ImportBudget::kTextBytesPerStep;
  EXPECT_GE(measured.budget.steps_taken(), reading);
  EXPECT_LE(measured.budget.steps_taken(), reading + 10'000);
}

// 128 sheets whose names are each a million characters long: the names are
// cut as they are read, so neither the heap nor the document holds them.
std::string long_sheet_name(std::size_t n) {
  return std::to_string(n) + std::string(1'000'000, 'n');
}

TEST(GeneratedHostileFiles, LongSheetNamesAreCutAsRead) {
  testing::XlsxParts parts;
  std::string tables;
  for (std::size_t n = 0; n < kMaxWorksheets; ++n) {
    parts.sheets.push_back({long_sheet_name(n), ""});
    tables += "<table:table table:name=\"" + long_sheet_name(n) + "\"/>";
  }
  for (const auto& [format, bytes] : {std::pair{"xlsx", testing::xlsx_file(parts)},
                                      std::pair{"ods", testing::ods_file(tables)}}) {
    const Measured measured = import_measured(
        std::string("128 sheet names of 1,000,000 characters, ") + format, bytes, format);
    ASSERT_TRUE(measured.result.has_value()) << measured.result.error();
    const json& document = measured.result.value();
    EXPECT_LT(document.dump().size(), 64 * 1024u) << format;
    EXPECT_EQ(document["sheets"][0]["name"], "0" + std::string(30, 'n')) << format;
    EXPECT_EQ(document["sheets"][127]["name"], "127" + std::string(28, 'n')) << format;
    EXPECT_EQ(document["importedSheetNamesChanged"], true) << format;
    EXPECT_LE(measured.peak_heap_bytes, 24 * kMiB) << format;
  }
}

// Names too long, empty or repeated get names the editor keeps, as the
// editor would give them; formulas follow the names that were cut.
TEST(GeneratedHostileFiles, SheetNamesFollowTheEditorsRuleAndFormulasFollowThem) {
  const std::string long_name = "Quarterly results of the northern region";
  const std::string formula = "'" + long_name + "'!A1+Data!A1+\"" + long_name + "\"";
  testing::XlsxParts parts;
  parts.sheets = {{long_name, "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"},
                  {"Data", "<row r=\"1\"><c r=\"A1\"><f>" + formula + "</f></c></row>"},
                  {"DATA", ""},
                  {"", ""}};
  const std::string ods_formula = "of:=['" + long_name + "'.A1]+[Data.A1]";
  const std::string tables =
      "<table:table table:name=\"" + long_name +
      "\"/><table:table table:name=\"Data\">"
      "<table:table-row><table:table-cell table:formula=\"" +
      ods_formula +
      "\"/></table:table-row></table:table><table:table table:name=\"DATA\"/><table:table/>";
  for (const auto& [format, bytes] : {std::pair{"xlsx", testing::xlsx_file(parts)},
                                      std::pair{"ods", testing::ods_file(tables)}}) {
    auto result = import_workbook(bytes, format, "Book");
    ASSERT_TRUE(result.has_value()) << result.error();
    const json& sheets = result.value()["sheets"];
    std::vector<std::string> names;
    for (const json& sheet : sheets) names.push_back(sheet["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Quarterly results of the northe", "Data", "DATA 2",
                                               "Sheet4"}))
        << format;
    const std::string expected =
        std::string(format) == "xlsx"
            ? "='Quarterly results of the northe'!A1+Data!A1+\"" + long_name + "\""
            : "='Quarterly results of the northe'!A1+'Data'!A1";
    EXPECT_EQ(sheets[1]["cells"][0][2]["f"], expected) << format;
  }
}

// A matrix formula's result area over rows of cells that each spell out a
// long run of spaces: the cells are passed over, but their text was made.
TEST(GeneratedHostileFiles, TextMadeForCellsInAMatrixResultIsCounted) {
  const std::string covered_cell =
      "<table:table-cell office:value-type=\"string\"><text:p><text:s text:c=\"300000\"/>"
      "</text:p></table:table-cell>";
  const std::string rows =
      "<table:table-row><table:table-cell table:formula=\"of:=[.Z1:.AO1000]*1\" "
      "table:number-matrix-rows-spanned=\"1000\" table:number-matrix-columns-spanned=\"16\" "
      "office:value-type=\"float\" office:value=\"1\"/>" +
      repeated(covered_cell, 15) + "</table:table-row>" +
      repeated("<table:table-row>" + repeated(covered_cell, 16) + "</table:table-row>", 200);
  const Measured measured = import_measured(
      "3,200 cells of spaces in a matrix result",
      testing::ods_file("<table:table table:name=\"S\">" + rows + "</table:table>"), "ods");
  ASSERT_FALSE(measured.result.has_value());
  EXPECT_EQ(measured.result.error(), kWorkbookTooLargeMessage);
  EXPECT_LE(measured.budget.steps_taken(), kMaxImportSteps + kMaxReadTextBytes);
  EXPECT_LE(measured.peak_heap_bytes, 16 * kMiB);
}

// Cells each spelling out more spaces than a cell keeps: the file is
// refused once making them has spent the budget, long before their cut
// texts would fill the document.
TEST(GeneratedHostileFiles, RunsOfSpacesAreRefusedWhenMakingThemSpendsTheBudget) {
  const std::string row =
      "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>"
      "<text:s text:c=\"300000\"/></text:p></table:table-cell></table:table-row>";
  const Measured measured = import_measured(
      "5,000 rows of space runs",
      testing::ods_file("<table:table table:name=\"S\">" + repeated(row, 5'000) + "</table:table>"),
      "ods");
  ASSERT_FALSE(measured.result.has_value());
  EXPECT_EQ(measured.result.error(), kWorkbookTooLargeMessage);
  EXPECT_GT(measured.budget.steps_taken(), kMaxImportSteps);
  EXPECT_LT(measured.budget.document_text_bytes(), kMaxDocumentTextBytes / 4);
}

}  // namespace
}  // namespace vemra::formats
