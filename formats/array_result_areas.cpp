/*
 * Tracks how far down array results reach in each column. Adding an area raises the few tree nodes
 * that together span its columns, and a query takes the largest value on the path from the
 * column's leaf to the root.
 */
#include "formats/array_result_areas.h"

#include <algorithm>

#include "formats/workbook_limits.h"

namespace vemra::formats {
namespace {

// The grid's 16,384 columns, a power of two.
constexpr std::size_t kLeaves = kMaxColumnIndex + 1;

}  // namespace

void ArrayResultAreas::add(const CellArea& area) {
  if (area.first.row > kMaxRowIndex || area.first.column > kMaxColumnIndex) return;
  if (row_ends_.empty()) row_ends_.assign(2 * kLeaves, 0);
  last_formula_row_ = std::max(last_formula_row_, area.first.row);
  const std::uint64_t row_end = area.last.row + 1;
  std::size_t left = static_cast<std::size_t>(area.first.column) + kLeaves;
  std::size_t right =
      static_cast<std::size_t>(std::min(area.last.column, kMaxColumnIndex)) + kLeaves + 1;
  // Columns 0 to 2, for example, update leaf 16386 for column 2 and node 8192, which spans columns
  // 0 and 1.
  for (; left < right; left /= 2, right /= 2) {
    if (left % 2 == 1) {
      row_ends_[left] = std::max(row_ends_[left], row_end);
      ++left;
    }
    if (right % 2 == 1) {
      --right;
      row_ends_[right] = std::max(row_ends_[right], row_end);
    }
  }
}

std::uint64_t ArrayResultAreas::rows_covered_from(std::uint64_t row, std::uint64_t column) const {
  if (row_ends_.empty() || column > kMaxColumnIndex || row < last_formula_row_) return 0;
  std::uint64_t row_end = 0;
  for (std::size_t node = static_cast<std::size_t>(column) + kLeaves; node > 0; node /= 2) {
    row_end = std::max(row_end, row_ends_[node]);
  }
  // With a row end of 5, row 2 has 3 rows covered: 2, 3 and 4.
  return row_end > row ? row_end - row : 0;
}

void ArrayResultAreas::clear() {
  row_ends_.clear();
  last_formula_row_ = 0;
}

}  // namespace vemra::formats
