/*
 * Streams one worksheet part into the current sheet of an ImportedWorkbook. The parser's start,
 * text and end events gather a cell's type, value and formula in the handler's fields, and the
 * cell is judged and stored only at its end tag, when all of them are known. Shared strings,
 * format hints and cell metadata come from the context and must have been read before. Shared
 * formulas and the areas filled by array formulas are remembered across cells, so cells are
 * handled in file order and later ones depend on earlier ones. Work and memory that a small file
 * could multiply are charged to the budget first.
 */
#include "formats/xlsx_sheet.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "formats/archive_xml.h"
#include "formats/array_result_areas.h"
#include "formats/ascii_case.h"
#include "formats/bounded_text.h"
#include "formats/cell_reference.h"
#include "formats/imported_formula_form.h"
#include "formats/iso_date_time.h"
#include "formats/number_text.h"
#include "formats/workbook_limits.h"
#include "formats/xlsx_date_serial.h"
#include "formats/xlsx_formula.h"
#include "formats/xlsx_number_format.h"
#include "formats/xlsx_text.h"
#include "formats/xml_stream.h"

namespace vemra::formats {
namespace {

// The whole text must be digits: "-1", " 3", "3x" and a number too large for 64 bits all give
// none.
std::optional<std::uint64_t> read_index(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

// Drops spaces at both ends and plus signs in front, so " +12.5 " is read as 12.5.
std::optional<double> read_number(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return parse_decimal(text);
}

// Removes every leading "=", and the result is a view into the argument, which must outlive it.
std::string_view without_leading_equals(std::string_view formula) {
  while (!formula.empty() && formula.front() == '=') formula.remove_prefix(1);
  return formula;
}

// The first cell of a shared formula: its text as written and its zero-based position, from which
// the distance to each dependent is measured.
struct SharedFormula {
  std::string text;
  std::uint64_t row;
  std::uint64_t column;
  // No relative reference: every dependent has the anchor's text.
  bool same_everywhere;
};

class WorksheetHandler : public XmlHandler {
 public:
  WorksheetHandler(const XlsxSheetContext& context, ImportBudget& budget,
                   ImportedWorkbook& workbook)
      : context_(context), budget_(budget), workbook_(workbook) {}

  void on_start(const XmlName& name, const XmlAttributes& attributes) override {
    // Comes before any branch, so elements inside inline strings and ones ignored below are
    // reported too.
    context_.parts_left_out.on_sheet_element(name, attributes);
    const std::string_view local = name.local;
    // Until the closing "is" each element belongs to the string collector, so none of them can be
    // taken for a cell's own parts.
    if (in_inline_string_) {
      inline_text_.start(local);
    } else if (local == "row") {
      const auto number = read_index(attributes.find("r"));
      // Row numbers in the file count from 1: "5" gives row 4 here. A missing, unreadable or zero
      // number means the row after the previous one.
      row_ = number && *number > 0 ? *number - 1 : next_row_;
      next_row_ = row_ + 1;
      next_column_ = 0;
    } else if (local == "c") {
      begin_cell(attributes);
    } else if (in_cell_ && local == "v") {
      capture_ = &value_text_;
    } else if (in_cell_ && local == "f") {
      // Set even when the element has no text, as in the dependents of a shared formula, which
      // carry only the group's index.
      has_formula_ = true;
      formula_kind_ = attributes.find("t").value_or("normal");
      formula_area_ = attributes.find("ref").value_or("");
      shared_index_ = attributes.find("si").value_or("");
      capture_ = &formula_text_;
    } else if (in_cell_ && local == "is") {
      in_inline_string_ = true;
    }
  }

  void on_end(const XmlName& name) override {
    const std::string_view local = name.local;
    if (in_inline_string_) {
      if (local == "is") {
        in_inline_string_ = false;
        // The finished inline string takes the place of the value text, so read_value finds it
        // where other types have theirs.
        value_text_.clear();
        value_text_.append(inline_text_.take());
      } else {
        inline_text_.end(local);
      }
    } else if (local == "v" || local == "f") {
      // Without this, white space between elements would be added to the value or formula.
      capture_ = nullptr;
    } else if (local == "c" && in_cell_) {
      finish_cell();
    }
  }

  void on_text(std::string_view chars) override {
    if (in_inline_string_) {
      inline_text_.text(chars);
    } else if (capture_) {
      capture_->append(chars);
    }
  }

 private:
  // Fixes the cell's position, type and hint, and clears what the previous cell left. The kind,
  // area and index of a formula are not cleared; they are used only once a formula element has set
  // them again.
  void begin_cell(const XmlAttributes& attributes) {
    in_cell_ = true;
    if (const auto reference = attributes.find("r")) {
      const auto position = parse_a1_cell(*reference);
      if (!position) {
        fail("The XLSX file has an invalid cell reference \"" + std::string(*reference) + "\".");
        return;
      }
      position_ = *position;
    } else {
      // A cell without a reference follows the one before it: after C3 in row 3 comes D3.
      position_ = {row_, next_column_};
    }
    next_column_ = position_.column + 1;
    type_ = attributes.find("t").value_or("n");
    // Zero stands for no metadata, since the file counts its blocks from 1.
    cell_metadata_ = read_index(trim_ascii_blanks(attributes.find("cm").value_or(""))).value_or(0);
    // A cell without a style uses format 0, the format's default; an index past the table gives no
    // hint.
    const auto style = read_index(attributes.find("s")).value_or(0);
    hint_ = style < context_.cell_format_hints.size() ? context_.cell_format_hints[style]
                                                      : FormatHint::none;
    value_text_.clear();
    formula_text_.clear();
    has_formula_ = false;
    capture_ = nullptr;
  }

  // The order matters: the value is read first because the formula's form can depend on it, and
  // limits are checked before the position or the formula text is used.
  void finish_cell() {
    in_cell_ = false;
    capture_ = nullptr;
    ImportedCell cell;
    read_value(cell);
    // A cell with only a style ends here, before the position check, so an empty one beyond the
    // grid does not fail the import.
    if (!has_formula_ && !holds_value(cell)) return;
    // Before any arithmetic on the position, such as moving a shared formula.
    if (position_.row > kMaxRowIndex || position_.column > kMaxColumnIndex) {
      fail(std::string(kCellPositionMessage));
      return;
    }
    // A formula that was cut short could still parse and mean something else, so it fails instead
    // of being brought in.
    if (formula_text_.overflowed()) {
      fail(workbook_.long_formula_failure(position_.row, position_.column));
      return;
    }
    if (has_formula_) cell.formula = formula_of_cell();
    // An empty formula can also mean that the budget ran out, or read_value may have failed;
    // neither cell may be stored.
    if (failure()) return;
    if (!cell.formula.empty()) bring_in_formula(cell);
    if (!cell.computes() && holds_value(cell)) {
      if (!passed(workbook_.count_steps(1))) return;
      // A cached element of an array formula's result: keeping it as a
      // constant would block the formula's spill.
      if (array_results_.rows_covered_from(position_.row, position_.column) > 0) return;
    }
    // Reached, for example, by a dependent without a value whose shared formula is unknown.
    if (cell.empty()) return;
    passed(workbook_.store(position_.row, position_.column, std::move(cell)));
  }

  // Zero and false are values; only a cell nothing was assigned to holds none.
  static bool holds_value(const ImportedCell& cell) {
    return !std::holds_alternative<std::monostate>(cell.value);
  }

  // Turns the gathered text into a value by the cell's type, and leaves the cell without one when
  // there is no text.
  void read_value(ImportedCell& cell) {
    const std::string& value_text = value_text_.text();
    if (type_ == "inlineStr") {
      if (!value_text.empty()) cell.value = value_text, cell.hint = FormatHint::text;
      return;
    }
    if (value_text.empty()) return;
    if (type_ == "s") {
      const auto index = read_index(value_text);
      // A bad index fails the import, as there is no telling which text the cell should show.
      if (!index || *index >= context_.shared_strings.size()) {
        fail("The XLSX file refers to a shared string it does not have.");
        return;
      }
      if (!context_.shared_strings[*index].empty()) {
        // Keeps the index rather than another copy of the text.
        cell.value = SharedText{static_cast<std::size_t>(*index)};
        cell.hint = FormatHint::text;
      }
    } else if (type_ == "str" || type_ == "e") {
      // An error such as "#N/A" is kept as text too; bring_in_formula compares it with the blocked
      // spill value.
      cell.value = decode_xlsx_escapes(value_text);
      cell.hint = FormatHint::text;
    } else if (type_ == "b") {
      cell.value = xml_boolean(value_text).value_or(false);
    } else if (type_ == "d") {
      if (const auto date = read_iso_date_time(value_text)) {
        // The cell's format decides, else whether the text has a time.
        cell.value = date->serial;
        cell.hint = hint_ == FormatHint::none ? date->hint() : hint_;
      } else {
        cell.value = value_text;
        cell.hint = FormatHint::text;
      }
    } else if (const auto number = read_number(value_text)) {
      cell.value = ours_from_xlsx_serial(*number, hint_, context_.date1904);
      // A text format on a numeric cell does not make it text, so that hint is not passed on.
      if (hint_ != FormatHint::none && hint_ != FormatHint::text) {
        cell.hint = hint_;
      }
    }
  }

  // Gives the cell's formula without "=" and name prefixes. In a shared group, a cell with text
  // becomes the anchor and one without takes the anchor's text, moved by its distance. An unknown
  // group gives an empty formula, so the cell keeps just its cached value.
  std::string formula_of_cell() {
    const std::string& text = formula_text_.text();
    std::string formula;
    if (formula_kind_ == "shared") {
      if (!without_leading_equals(text).empty()) {
        if (!take_shared_formula_work(text) ||
            !passed(budget_.keep_table_entry(shared_index_.size() + text.size()))) {
          return {};
        }
        // Moving by one row and one column changes any relative reference: "A1*2" becomes "B2*2",
        // while "$A$1*2" stays and needs no shifting for its dependents.
        const bool same_everywhere = shift_formula_references(text, 1, 1) == text;
        shared_[shared_index_] = {text, position_.row, position_.column, same_everywhere};
        formula = text;
      } else if (const auto anchor = shared_.find(shared_index_); anchor != shared_.end()) {
        // Both positions lie in the grid, so the distances are small.
        const auto& group = anchor->second;
        if (!take_shared_formula_work(group.text)) return {};
        // With the anchor "A1*2" in B1, a dependent in B3 is 2 rows and 0 columns away and gets
        // "A3*2". The distances are signed because a dependent may lie above or left of the
        // anchor.
        formula = group.same_everywhere
                      ? group.text
                      : shift_formula_references(group.text,
                                                 static_cast<std::int64_t>(position_.row) -
                                                     static_cast<std::int64_t>(group.row),
                                                 static_cast<std::int64_t>(position_.column) -
                                                     static_cast<std::int64_t>(group.column));
      }
    } else {
      formula = text;
    }
    return remove_xlsx_name_prefixes(without_leading_equals(formula));
  }

  // The formula in the form that shows here what the file shows, or its
  // value in its place; the cells its result fills hold no values of their own.
  void bring_in_formula(ImportedCell& cell) {
    std::optional<CellArea> area;
    if (formula_kind_ == "array") {
      // An unreadable area, or one starting elsewhere, is replaced by the formula's own cell.
      area = parse_a1_area(formula_area_);
      // An area that does not start at the formula's cell is no area of it.
      if (!area || area->first.row != position_.row || area->first.column != position_.column) {
        area = CellArea{position_, position_};
      }
    }
    const auto* shown = std::get_if<std::string>(&cell.value);
    // Metadata n names block n - 1, so 0 and numbers past the table are ruled out before the
    // lookup.
    const bool dynamic = cell_metadata_ > 0 && cell_metadata_ <= context_.dynamic_arrays.size() &&
                         context_.dynamic_arrays[cell_metadata_ - 1];
    // A cached blocked spill value marks a dynamic array formula even where the metadata does not.
    const FormulaForm form = imported_formula_form(
        {cell.formula, position_, area, dynamic || (shown && *shown == kBlockedSpillValue)});
    if (form.use == FormulaForm::Use::values) {
      // A file never calculated has no values to keep.
      if (!holds_value(cell)) return;
      cell.value_replaces_formula = true;
      return;
    }
    cell.formula = form.formula;
    // Lets finish_cell recognise the cached values of this result in the cells that follow.
    if (form.fills) array_results_.add(*form.fills);
  }

  // Charges the text's length for each cell that uses it: 8,000 bytes copied to 10,000 dependents
  // cost 80,000,000. On false the caller must stop before doing the work.
  bool take_shared_formula_work(std::string_view text) {
    // One short anchor can be copied into very many dependents.
    return passed(budget_.take_text_work(text.size()));
  }

  const XlsxSheetContext& context_;
  ImportBudget& budget_;
  ImportedWorkbook& workbook_;
  // Zero-based, except cell_metadata_, which counts from 1 as in the file.
  std::uint64_t row_ = 0, next_row_ = 0, next_column_ = 0, cell_metadata_ = 0;
  CellPosition position_;
  bool in_cell_ = false, in_inline_string_ = false, has_formula_ = false;
  // Copies, because they are needed at the cell's end tag, after the attributes they came from are
  // gone.
  std::string type_, formula_kind_, formula_area_, shared_index_;
  BoundedText value_text_{kMaxReadTextBytes}, formula_text_{kMaxReadFormulaBytes};
  // Null or pointing at one of the two texts above, so text outside a value or formula is ignored.
  BoundedText* capture_ = nullptr;
  FormatHint hint_ = FormatHint::none;
  XlsxTextCollector inline_text_;
  // Keyed by the group's index as written; the handler lives for one sheet, so groups of different
  // sheets cannot mix.
  std::unordered_map<std::string, SharedFormula> shared_;
  ArrayResultAreas array_results_;
};

}  // namespace

// Each call uses a new handler, and a failure of the parse or of a cell goes back to the caller;
// cells stored before it stay in the workbook.
std::expected<void, std::string> read_xlsx_worksheet(const ZipArchive& archive,
                                                     std::string_view entry,
                                                     const XlsxSheetContext& context,
                                                     ImportBudget& budget,
                                                     ImportedWorkbook& workbook) {
  WorksheetHandler handler(context, budget, workbook);
  return parse_archive_xml(
      archive, entry, budget, handler,
      "The XLSX file is missing the worksheet part " + std::string(entry) + ".");
}

}  // namespace vemra::formats
