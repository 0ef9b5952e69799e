#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/formula_tokens.h"

namespace vemra::formats {

// What a formula gives in this editor, as far as its text tells.
struct FormulaResultShape {
  enum class Kind {
    // One value.
    single,
    // An array of rows x columns, which spills.
    array,
    // A range of rows x columns (0 x 0 when the text does not tell) and
    // nothing more: it gives its first cell's value.
    reference,
    // A function or a name whose result the text does not tell.
    unknown,
  };
  Kind kind = Kind::unknown;
  std::uint64_t rows = 1, columns = 1;

  bool has_size(std::uint64_t want_rows, std::uint64_t want_columns) const {
    return rows == want_rows && columns == want_columns;
  }
  bool sized() const { return rows > 0 && columns > 0; }
};

struct FormulaAnalysis {
  FormulaResultShape shape;
  // The references of more than one cell that the formula uses as operands
  // outside any call (a bare range included), in the order written: what a
  // program that reads a range at the formula's own row or column reads so.
  // Empty when the shape is unknown.
  std::vector<FormulaToken> loose_ranges;
};

// Reads the formula (without its "=") as this editor's formula language
// does, down to the calls: a call of a function that always gives one value
// is one value; operators broadcast their operands.
FormulaAnalysis analyse_formula(std::string_view formula);

}  // namespace vemra::formats
