#include "formats/ods_import.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "formats/archive_xml.h"
#include "formats/array_result_areas.h"
#include "formats/bounded_text.h"
#include "formats/cell_reference.h"
#include "formats/imported_formula_form.h"
#include "formats/imported_workbook.h"
#include "formats/iso_date_time.h"
#include "formats/number_text.h"
#include "formats/odf_formula.h"
#include "formats/odf_namespaces.h"
#include "formats/ods_cell_style_hints.h"
#include "formats/ods_parts_left_out.h"
#include "formats/workbook_limits.h"

namespace vemra::formats {
namespace {

constexpr std::string_view kOfficeNs = odf::kOffice;
constexpr std::string_view kTableNs = odf::kTable;
constexpr std::string_view kTextNs = odf::kText;
constexpr std::string_view kDrawNs = odf::kDraw;

// Repeat counts beyond the grid mean nothing more; capping keeps sums small.
constexpr std::uint64_t kMaxRepeat = std::uint64_t{1} << 32;

std::uint64_t repeat_count(std::optional<std::string_view> text) {
  if (!text) return 1;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error == std::errc::result_out_of_range) return kMaxRepeat;
  if (error != std::errc() || end != text->data() + text->size() || value == 0) return 1;
  return std::min(value, kMaxRepeat);
}

std::optional<double> read_float(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return parse_decimal(*text);
}

// A date or a time as a serial with its mark, as dates arrive from XLSX: the
// mark of its cell style (a date kept with its time of day still shows as a
// day), else of its text; false when the text does not read as one.
bool read_date_or_time(std::string_view type, std::string_view text, FormatHint styled,
                       ImportedCell& cell) {
  if (type == "date") {
    const auto date = read_iso_date_time(text);
    if (date)
      cell.value = date->serial, cell.hint = styled == FormatHint::none ? date->hint() : styled;
    return date.has_value();
  }
  const auto days = read_iso_duration_days(text);
  if (days) cell.value = *days, cell.hint = FormatHint::time;
  return days.has_value();
}

// The text bytes a cell holds, before it is stored.
std::uint64_t held_text_bytes(const ImportedCell& cell) {
  const auto* text = std::get_if<std::string>(&cell.value);
  return cell.formula.size() + (text ? text->size() : 0);
}

class ContentHandler : public XmlHandler {
 public:
  ContentHandler(ImportedWorkbook& workbook, ImportBudget& budget, OdsPartsLeftOut& parts)
      : workbook_(workbook), budget_(budget), styles_(budget), parts_(parts) {}

  // The first cell refused by the workbook; the parse goes on counting tables
  // so that a wrong sheet count is still the error reported.
  const std::optional<std::string>& cell_failure() const { return cell_failure_; }
  std::size_t table_count() const { return table_count_; }

  void on_start(const XmlName& name, const XmlAttributes& attributes) override {
    passed(parts_.on_start(name, attributes));
    if (cell_) {
      cell_start(name, attributes);
      return;
    }
    if (name.is(kOfficeNs, "spreadsheet")) {
      in_spreadsheet_ = true;
    } else if (!in_spreadsheet_) {
      passed(styles_.on_start(name, attributes));
    } else if (!in_table_ && name.is(kTableNs, "table")) {
      begin_table(attributes);
    } else if (in_table_ && name.is(kTableNs, "table-row")) {
      row_repeat_ = repeat_count(attributes.find("number-rows-repeated", kTableNs));
      column_ = 0;
      row_runs_.clear();
    } else if (in_table_ &&
               (name.is(kTableNs, "table-cell") || name.is(kTableNs, "covered-table-cell"))) {
      begin_cell(attributes);
    } else if (in_spreadsheet_ &&
               (name.is(kTableNs, "named-range") || name.is(kTableNs, "named-expression"))) {
      add_name(name.local == "named-range", attributes);
    }
  }

  void on_end(const XmlName& name) override {
    parts_.on_end(name);
    if (cell_) {
      if (cell_depth_-- > 0) {
        cell_end(name);
        return;
      }
      finish_cell();
      return;
    }
    if (name.is(kOfficeNs, "spreadsheet")) {
      in_spreadsheet_ = false;
    } else if (!in_spreadsheet_) {
      styles_.on_end(name);
    } else if (in_table_ && name.is(kTableNs, "table")) {
      in_table_ = false;
    } else if (in_table_ && name.is(kTableNs, "table-row")) {
      finish_row();
    }
  }

  void on_text(std::string_view chars) override {
    if (cell_ && paragraph_depth_ > 0 && skip_depth_ == 0) cell_->text.append(chars);
  }

 private:
  struct PendingCell {
    ImportedCell cell;
    std::uint64_t repeat = 1;
    bool string_from_paragraphs = false;
    bool any_paragraph = false;
    bool long_formula = false;
    BoundedText text{kMaxReadTextBytes};
    // The rows and columns of a matrix formula's result area, from this cell.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> matrix;
  };

  // Cells with content, one run for a cell repeated over columns.
  struct RowRun {
    std::uint64_t column;
    std::uint64_t width;
    ImportedCell cell;
  };

  bool collecting() const { return !cell_failure_.has_value(); }

  void begin_table(const XmlAttributes& attributes) {
    in_table_ = true;
    if (++table_count_ > kMaxWorksheets) {
      fail(std::string(kWorksheetCountMessage));
      return;
    }
    row_ = 0;
    matrix_results_.clear();
    // As the file's formulas name it.
    table_name_ = attributes.find("name", kTableNs).value_or("");
    if (collecting()) passed(workbook_.begin_sheet(table_name_));
  }

  // A named range or expression: of the workbook, or of the table it stands in.
  void add_name(bool range, const XmlAttributes& attributes) {
    if (!collecting()) return;
    const std::string_view text =
        attributes.find(range ? "cell-range-address" : "expression", kTableNs).value_or("");
    ImportedName name{.name = std::string(attributes.find("name", kTableNs).value_or(""))};
    if (in_table_) name.scope = table_count_ - 1;
    // Far too long to be kept, it is not worth translating.
    if (text.size() > kMaxReadFormulaBytes) {
      name.formula = text;
    } else {
      // The translation always starts with "=".
      name.formula =
          translate_odf_formula(range ? "[" + std::string(text) + "]" : std::string(text))
              .substr(1);
    }
    if (auto added = workbook_.add_defined_name(std::move(name)); !added) {
      cell_failure_ = std::move(added).error();
    }
  }

  void begin_cell(const XmlAttributes& attributes) {
    cell_.emplace();
    cell_depth_ = 0;
    paragraph_depth_ = 0;
    skip_depth_ = 0;
    cell_->repeat = repeat_count(attributes.find("number-columns-repeated", kTableNs));
    if (!collecting()) return;
    ImportedCell& cell = cell_->cell;
    const std::string_view type = attributes.find("value-type", kOfficeNs).value_or("");
    const FormatHint styled = styles_.hint(attributes.find("style-name", kTableNs).value_or(""));
    if (type == "float" || type == "percentage" || type == "currency") {
      if (const auto number = read_float(attributes.find("value", kOfficeNs))) cell.value = *number;
      // A number no date or duration text holds is written as itself.
      if (type == "float") cell.hint = styled;
    } else if (type == "boolean") {
      const auto flag = attributes.find("boolean-value", kOfficeNs).value_or("");
      cell.value = flag == "true" || flag == "1";
    } else if (type == "date" || type == "time") {
      const auto text =
          attributes.find(type == "date" ? "date-value" : "time-value", kOfficeNs).value_or("");
      if (!read_date_or_time(type, text, styled, cell) && !text.empty()) {
        cell.value = std::string(text), cell.hint = FormatHint::text;
      }
    } else if (type == "string") {
      if (const auto text = attributes.find("string-value", kOfficeNs)) {
        if (!text->empty()) cell.value = std::string(*text), cell.hint = FormatHint::text;
      } else {
        cell_->string_from_paragraphs = true;
      }
    }
    if (const auto formula = attributes.find("formula", kTableNs); formula && !formula->empty()) {
      cell_->long_formula = formula->size() > kMaxReadFormulaBytes;
      // The translation always starts with "="; the record adds it back.
      if (!cell_->long_formula)
        cell.formula = translate_odf_formula(*formula, table_name_).substr(1);
      const auto rows = attributes.find("number-matrix-rows-spanned", kTableNs);
      const auto columns = attributes.find("number-matrix-columns-spanned", kTableNs);
      if (rows || columns) cell_->matrix = {repeat_count(rows), repeat_count(columns)};
    }
  }

  // Text of the cell: its direct paragraphs, without notes, drawings or comments.
  void cell_start(const XmlName& name, const XmlAttributes& attributes) {
    ++cell_depth_;
    if (!cell_->string_from_paragraphs) return;
    if (skip_depth_ > 0 || name.is(kOfficeNs, "annotation") || name.uri == kDrawNs ||
        name.is(kTextNs, "note")) {
      ++skip_depth_;
      return;
    }
    if (cell_depth_ == 1 && name.is(kTextNs, "p")) {
      if (cell_->any_paragraph) cell_->text.append("\n");
      cell_->any_paragraph = true;
      paragraph_depth_ = 1;
    } else if (paragraph_depth_ > 0) {
      ++paragraph_depth_;
      if (name.is(kTextNs, "s")) space_run(repeat_count(attributes.find("c", kTextNs)));
      if (name.is(kTextNs, "tab")) cell_->text.append("\t");
      if (name.is(kTextNs, "line-break")) cell_->text.append("\n");
    }
  }

  // A run of spaces is text the file does not hold: a few bytes spell out
  // thousands, in cells kept or passed over alike, so making it is counted
  // as work and the budget ends a file of them as soon as it is spent.
  void space_run(std::uint64_t count) {
    const std::size_t before = cell_->text.text().size();
    cell_->text.append(count, ' ');
    if (auto counted = budget_.take_text_work(cell_->text.text().size() - before); !counted) {
      fail(std::move(counted).error());
    }
  }

  void cell_end(const XmlName&) {
    if (!cell_->string_from_paragraphs) return;
    if (skip_depth_ > 0) {
      --skip_depth_;
    } else if (paragraph_depth_ > 0) {
      --paragraph_depth_;
    }
  }

  void finish_cell() {
    PendingCell pending = std::move(*cell_);
    cell_.reset();
    if (pending.string_from_paragraphs && !pending.text.empty()) {
      pending.cell.value = pending.text.take();
      pending.cell.hint = FormatHint::text;
    }
    if (collecting() && !pending.cell.formula.empty()) bring_in_formula(pending);
    if (collecting() && pending.long_formula) {
      cell_failure_ = workbook_.long_formula_failure(row_, column_);
    }
    if (!collecting() || pending.cell.empty()) {
      column_ += pending.repeat;
      return;
    }
    // Each repeated cell with content is a cell of its own and counts as one.
    if (column_ + pending.repeat - 1 > kMaxColumnIndex) {
      cell_failure_ = std::string(kCellPositionMessage);
      return;
    }
    // The row's cells wait for its end; their texts count as the document's
    // meanwhile, so a row of long texts is refused as it grows.
    const std::uint64_t held = held_text_bytes(pending.cell);
    if (auto counted = budget_.change_document_text(0, held); !counted) {
      cell_failure_ = std::move(counted).error();
      return;
    }
    row_text_bytes_ += held;
    row_runs_.push_back({column_, pending.repeat, std::move(pending.cell)});
    column_ += pending.repeat;
  }

  // The formula in the form that shows here what the file shows, or its
  // value in its place; the cells its result fills hold no values of their
  // own. A formula whose form reads other cells in each copy keeps its value
  // when the file repeats it.
  void bring_in_formula(PendingCell& pending) {
    ImportedCell& cell = pending.cell;
    const CellPosition at{row_, column_};
    std::optional<CellArea> area;
    if (pending.matrix) {
      area = CellArea{at, {row_ + pending.matrix->first - 1, column_ + pending.matrix->second - 1}};
    }
    const auto* shown = std::get_if<std::string>(&cell.value);
    FormulaForm form =
        imported_formula_form({cell.formula, at, area, shown && *shown == kBlockedSpillValue});
    const bool repeated = pending.repeat > 1 || row_repeat_ > 1;
    if (form.use == FormulaForm::Use::values || (form.depends_on_cell && repeated)) {
      // A file never calculated has no values to keep.
      if (std::holds_alternative<std::monostate>(cell.value)) return;
      cell.value_replaces_formula = true;
      return;
    }
    cell.formula = std::move(form.formula);
    if (form.fills) matrix_results_.add(*form.fills);
  }

  // Where each cell of the row's runs goes: its column, and how many of the
  // repeated rows it is passed over first as a cached element of a matrix
  // formula's result (keeping it as a constant would block the spill).
  struct RowSlot {
    std::uint64_t first_row;
    std::uint64_t column;
    std::size_t run;
  };

  // Stores the row's cells in every repeat, row by row, without ever visiting
  // the repeats that matrix results cover: each step stores a cell, so the
  // cell limit bounds the loop however often the row repeats.
  void finish_row() {
    // Stored cells count their own text.
    budget_.release_document_text(row_text_bytes_);
    row_text_bytes_ = 0;
    std::vector<RowSlot> slots;
    std::vector<std::uint64_t> uses(row_runs_.size(), 0);
    for (std::size_t run = 0; run < row_runs_.size() && collecting(); ++run) {
      const RowRun& cells = row_runs_[run];
      for (std::uint64_t column = cells.column; column < cells.column + cells.width; ++column) {
        const std::uint64_t covered =
            cells.cell.computes() ? 0 : matrix_results_.rows_covered_from(row_, column);
        if (auto counted = workbook_.count_steps(1); !counted) cell_failure_ = counted.error();
        if (covered >= row_repeat_) continue;
        slots.push_back({covered, column, run});
        uses[run] += row_repeat_ - covered;
      }
    }
    share_repeated_texts(uses);
    std::ranges::stable_sort(slots, {}, &RowSlot::first_row);
    for (std::uint64_t n = slots.empty() ? row_repeat_ : slots.front().first_row;
         n < row_repeat_ && collecting(); ++n) {
      for (std::size_t k = 0; k < slots.size() && slots[k].first_row <= n; ++k) {
        ImportedCell& cell = row_runs_[slots[k].run].cell;
        const bool last = --uses[slots[k].run] == 0;
        if (auto stored = workbook_.store(row_ + n, slots[k].column,
                                          last ? std::move(cell) : ImportedCell(cell));
            !stored) {
          cell_failure_ = std::move(stored).error();
          break;
        }
      }
    }
    row_ += row_repeat_;
    row_runs_.clear();
  }

  // A text shown by more than one cell is kept once, not copied into each.
  void share_repeated_texts(const std::vector<std::uint64_t>& uses) {
    for (std::size_t run = 0; run < row_runs_.size(); ++run) {
      auto& value = row_runs_[run].cell.value;
      if (auto* text = std::get_if<std::string>(&value); text && uses[run] > 1) {
        value = workbook_.share_text(std::move(*text));
      }
    }
  }

  ImportedWorkbook& workbook_;
  ImportBudget& budget_;
  OdsCellStyleHints styles_;
  OdsPartsLeftOut& parts_;
  std::uint64_t row_text_bytes_ = 0;
  bool in_spreadsheet_ = false, in_table_ = false;
  std::size_t table_count_ = 0;
  std::string table_name_;
  std::uint64_t row_ = 0, row_repeat_ = 1, column_ = 0;
  std::vector<RowRun> row_runs_;
  ArrayResultAreas matrix_results_;
  std::optional<PendingCell> cell_;
  int cell_depth_ = 0, paragraph_depth_ = 0, skip_depth_ = 0;
  std::optional<std::string> cell_failure_;
};

}  // namespace

std::expected<ImportedWorkbook, std::string> import_ods_workbook(const ZipArchive& archive,
                                                                 ImportBudget& budget) {
  ImportedWorkbook imported(budget);
  OdsPartsLeftOut parts(budget, imported.parts_left_out());
  ContentHandler handler(imported, budget, parts);
  if (auto parsed = parse_archive_xml(archive, "content.xml", budget, handler,
                                      "The ods file is missing content.xml.");
      !parsed) {
    return std::unexpected(parsed.error());
  }
  if (handler.table_count() < kMinWorksheets)
    return std::unexpected(std::string(kWorksheetCountMessage));
  if (handler.cell_failure()) return std::unexpected(*handler.cell_failure());
  parts.read_other_parts(archive);
  return imported;
}

}  // namespace vemra::formats
