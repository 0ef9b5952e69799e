#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/cell_reference.h"

namespace vemra::formats {

// What a program that spills shows for a spill that other cells block.
inline constexpr std::string_view kBlockedSpillValue = "#SPILL!";

// A formula as another program's file holds it, already in this program's
// formula language (without its "=").
struct FileFormula {
  std::string_view formula;
  CellPosition cell;
  // The cells an array formula fills in the file, from its cell; none for an
  // ordinary formula, which that program computes at its own cell, reading a
  // range operand at the cell's row or column.
  std::optional<CellArea> array_area;
  // The program that wrote the file spills the formula's result from its
  // cell: the file marks it as a dynamic array formula, or it shows #SPILL!.
  bool spills = false;
};

// How the formula comes into this editor so that it shows what the file
// shows: as a formula (`formula` is its text), which fills `fills` when its
// result is an array here; or as the values the file holds in its cells,
// when no formula here fills the cells the file's formula fills there.
struct FormulaForm {
  enum class Use { formula, values };
  Use use = Use::formula;
  std::string formula;
  std::optional<CellArea> fills;
  // The text depends on the cell: a copy of the formula elsewhere reads
  // other cells.
  bool depends_on_cell = false;
};

FormulaForm imported_formula_form(const FileFormula& file);

}  // namespace vemra::formats
