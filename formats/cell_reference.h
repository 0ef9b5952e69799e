#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vemra::formats {

// A 0-based cell position read from A1 text.
struct CellPosition {
  std::uint64_t row = 0;
  std::uint64_t column = 0;
};

// "B3" as {2, 1}; "$B$3" too. Positions beyond the grid are still read (up to
// a saturating bound) so that the caller can report them; none for text that
// is not a cell reference.
std::optional<CellPosition> parse_a1_cell(std::string_view text);

// "A1:C3" as its two corners; a single cell gives the same corner twice.
struct CellArea {
  CellPosition first;
  CellPosition last;
  bool contains(std::uint64_t row, std::uint64_t column) const {
    return row >= first.row && row <= last.row && column >= first.column && column <= last.column;
  }
};
std::optional<CellArea> parse_a1_area(std::string_view text);

// Column letters for a 0-based index: 0 gives "A", 16383 gives "XFD".
std::string column_letters(std::uint64_t column);

}  // namespace vemra::formats
