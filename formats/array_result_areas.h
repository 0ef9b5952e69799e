#pragma once

#include <cstdint>
#include <vector>

#include "formats/cell_reference.h"

namespace vemra::formats {

// The result areas of a sheet's array formulas, for a reader that goes down
// the sheet row by row and adds each area at its formula's cell. It keeps,
// for each column, the lowest row an area reaches there, so neither the
// number of formulas nor the rows an area spans cost time or memory; a later
// area at the same cell adds to the earlier one instead of piling up.
class ArrayResultAreas {
 public:
  // `area` starts at the formula's cell; columns beyond the grid are ignored.
  void add(const CellArea& area);

  // How many rows, from `row` down, areas cover in `column` (the formula
  // cells themselves included). A cell above the last formula read (a file
  // that goes back up) is never counted as covered, so its value is kept.
  std::uint64_t rows_covered_from(std::uint64_t row, std::uint64_t column) const;

  void clear();

 private:
  // A segment tree over the grid's columns: each node holds one past the
  // lowest row of the areas spanning its columns whole.
  std::vector<std::uint64_t> row_ends_;
  std::uint64_t last_formula_row_ = 0;
};

}  // namespace vemra::formats
