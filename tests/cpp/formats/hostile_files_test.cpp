// Small files made to cost the import far more than their size: each must be
// answered (imported or refused with a clear message) while the heap the
// import holds and the steps it takes stay bounded. The files are made by
// fixtures/formats/make_hostile_files.py.

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include <gtest/gtest.h>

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
        HostileFile{"matrix-over-repeated-rows.ods", nullptr, 1 * kMiB},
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

// The matrix result covers every repeat: they are passed over without a
// step each, and only the formula is kept.
TEST(HostileFileContents, RepeatsInsideAMatrixResultAreSkippedWhole) {
  auto result = import_workbook(hostile_file("matrix-over-repeated-rows.ods"), "ods", "Book");
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(result.value()["sheets"][0]["cells"], json::parse(R"J([[0,0,{"f":"=A1"}]])J"));
}

// The last of 50,000 array formulas at A1 holds the cell; of the numbers
// below, the one in its result area A1:B2 is dropped and the rest kept.
TEST(HostileFileContents, ArrayFormulasAtOneCellKeepOneArea) {
  auto result = import_workbook(hostile_file("one-anchor-array-formulas.xlsx"), "xlsx", "Book");
  ASSERT_TRUE(result.has_value()) << result.error();
  const json& cells = result.value()["sheets"][0]["cells"];
  ASSERT_EQ(cells.size(), 50'000u);
  EXPECT_EQ(cells[0], json::parse(R"J([0,0,{"f":"=1+1"}])J"));
  EXPECT_EQ(cells[1], json::parse(R"J([2,0,{"v":3}])J"));
  EXPECT_EQ(cells[49'999], json::parse(R"J([50000,0,{"v":3}])J"));
}

TEST(HostileFileContents, OverlongParagraphIsCutWithOneWarning) {
  auto result = import_workbook(hostile_file("space-runs-in-paragraph.ods"), "ods", "Book");
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(result.value()["importWarnings"], json::array({std::string(kCutTextWarning)}));
  EXPECT_EQ(result.value()["sheets"][0]["cells"][0][2]["v"], std::string(kMaxCellTextLength, ' '));
}

}  // namespace
}  // namespace vemra::formats
