#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/cell_reference.h"

namespace vemra::formats {

// Characters that start a name, and that continue a name, number or
// reference in a formula.
bool starts_formula_name(char c);
bool is_formula_name_char(char c);

// One part of a reference: a column, a row, or both, each possibly absolute.
struct ReferencePart {
  bool has_column = false, column_absolute = false, has_row = false, row_absolute = false;
  std::uint64_t column = 0, row = 0;
  std::size_t length = 0;
};

// Reads a "$A$1", "A" or "1" style part at i (letters and digits as asked);
// none for text that is not one or lies beyond the grid.
std::optional<ReferencePart> read_reference_part(std::string_view text, std::size_t i,
                                                 bool want_column, bool want_row);

// Whether a reference read up to i ends there, rather than going on as a
// name or a call.
bool ends_reference(std::string_view text, std::size_t i);

// A reference as a formula writes it: a cell, an area, whole columns or
// whole rows, on the formula's own sheet or after a sheet qualifier.
struct FormulaReference {
  // The qualifier with its "!" ("Data!", "'My data'!", "Jan:Mar!"), or empty.
  std::string_view sheet;
  bool spans_sheets = false;
  bool whole_columns = false, whole_rows = false;
  CellArea area;
  // Of the first corner as written.
  bool column_absolute = false, row_absolute = false;

  std::uint64_t rows() const { return area.last.row - area.first.row + 1; }
  std::uint64_t columns() const { return area.last.column - area.first.column + 1; }
  bool one_cell() const { return rows() == 1 && columns() == 1; }
};

enum class FormulaTokenKind {
  number,
  text,
  logical,
  error,
  reference,
  name,
  // A function's name; the "(" that follows is a token of its own.
  function,
  // A table reference, an external workbook's number or an array constant.
  bracketed,
  op,
  percent,
  open,
  close,
  comma,
  other,
};

struct FormulaToken {
  FormulaTokenKind kind;
  // Where the token stands in the formula.
  std::size_t start = 0, end = 0;
  FormulaReference reference{};
};

// The tokens of a formula in this program's language (without its "="),
// blanks between them left out.
std::vector<FormulaToken> formula_tokens(std::string_view formula);

}  // namespace vemra::formats
