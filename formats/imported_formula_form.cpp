#include "formats/imported_formula_form.h"

#include "formats/formula_result_shape.h"
#include "formats/utf8.h"
#include "formats/workbook_limits.h"

namespace vemra::formats {
namespace {

using Kind = FormulaResultShape::Kind;
using Use = FormulaForm::Use;

FormulaForm kept_values() {
  return {.use = Use::values, .formula = {}, .fills = std::nullopt};
}

FormulaForm as_written(std::string_view formula, std::optional<CellArea> fills = std::nullopt) {
  return {.use = Use::formula, .formula = std::string(formula), .fills = fills};
}

// A form longer than a formula may be keeps the values instead.
FormulaForm rewritten(std::string formula, std::optional<CellArea> fills = std::nullopt) {
  if (utf16_length(formula) > kMaxFormulaLength) return kept_values();
  return {.use = Use::formula, .formula = std::move(formula), .fills = fills};
}

// The cell of a range in the formula cell's row (a column of cells) or
// column (a row of cells), as written with the range's sheet and "$" marks;
// none when the range has no such cell.
std::optional<std::string> cell_at(const FormulaReference& range, CellPosition cell) {
  CellPosition at = range.area.first;
  if (range.spans_sheets) return std::nullopt;
  if (range.columns() == 1 && range.area.contains(cell.row, at.column)) {
    at.row = cell.row;
  } else if (range.rows() == 1 && range.area.contains(at.row, cell.column)) {
    at.column = cell.column;
  } else {
    return std::nullopt;
  }
  return std::string(range.sheet) + (range.column_absolute ? "$" : "") + column_letters(at.column) +
         (range.row_absolute ? "$" : "") + std::to_string(at.row + 1);
}

// An ordinary formula reads each range operand at its own row or column in
// the file's program, where this editor reads all of it (and a bare range
// at its first cell): each becomes that one cell. A range without one gives
// #VALUE! there, which the file's value keeps.
FormulaForm ordinary_form(const FileFormula& file) {
  // A range needs a colon; most formulas have none, and need no reading.
  if (file.spills || file.formula.find(':') == std::string_view::npos) {
    return as_written(file.formula);
  }
  const FormulaAnalysis analysis = analyse_formula(file.formula);
  if (analysis.loose_ranges.empty()) return as_written(file.formula);
  std::string formula;
  std::size_t copied = 0;
  for (const FormulaToken& range : analysis.loose_ranges) {
    const auto cell = cell_at(range.reference, file.cell);
    if (!cell) return kept_values();
    formula.append(file.formula.substr(copied, range.start - copied)).append(*cell);
    copied = range.end;
  }
  formula.append(file.formula.substr(copied));
  FormulaForm form = rewritten(std::move(formula));
  form.depends_on_cell = true;
  return form;
}

// An array formula over one cell shows the first value of its result there;
// a spilling one spills it, and a bare range spills only as an array.
FormulaForm one_cell_form(const FileFormula& file, const FormulaResultShape& shape) {
  if (file.spills) {
    if (shape.kind == Kind::reference)
      return rewritten("VSTACK(" + std::string(file.formula) + ")");
    return as_written(file.formula);
  }
  const bool one_value = shape.kind == Kind::single || shape.kind == Kind::reference ||
                         (shape.kind == Kind::array && shape.has_size(1, 1));
  if (one_value) return as_written(file.formula);
  return rewritten("INDEX(" + std::string(file.formula) + ",1,1)");
}

}  // namespace

FormulaForm imported_formula_form(const FileFormula& file) {
  if (!file.array_area) return ordinary_form(file);
  const FormulaResultShape shape = analyse_formula(file.formula).shape;
  const CellArea& area = *file.array_area;
  const std::uint64_t rows = area.last.row - area.first.row + 1;
  const std::uint64_t columns = area.last.column - area.first.column + 1;
  if (rows == 1 && columns == 1) return one_cell_form(file, shape);
  // No result here covers more; a result of another size than the area
  // would leave cells of it empty or fill others (the file's program
  // repeats a single value or row over the area, or shows #N/A past the
  // result).
  if (rows > kMaxFormulaAreaCells / columns) return kept_values();
  switch (shape.kind) {
    case Kind::reference:
      // A range the text does not size is most likely the area's.
      if (shape.sized() && !shape.has_size(rows, columns)) return kept_values();
      return rewritten("VSTACK(" + std::string(file.formula) + ")", area);
    case Kind::array:
      if (!shape.has_size(rows, columns)) return kept_values();
      return as_written(file.formula, area);
    case Kind::single:
      return kept_values();
    case Kind::unknown:
      break;
  }
  // Most likely computed here as there, over the same cells.
  return as_written(file.formula, area);
}

}  // namespace vemra::formats
