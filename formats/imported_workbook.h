#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "formats/import_budget.h"
#include "formats/imported_names.h"
#include "formats/parts_left_out.h"

namespace vemra::formats {

// The number-format hint an imported cell carries. A duration (an elapsed
// time such as [h]:mm) is marked as a time, as a time of day is.
enum class FormatHint { none, text, date, dateTime, time, duration };

// A text the workbook keeps once for every cell that shows it, by its index.
struct SharedText {
  std::size_t index = 0;
};

// A cell as a reader saw it: a value (none when it had only a formula), the
// hint of that value, and the formula text without its "=" (empty when none).
struct ImportedCell {
  std::variant<std::monostate, double, bool, std::string, SharedText> value;
  FormatHint hint = FormatHint::none;
  // The cell keeps its value in place of its formula, as no formula here
  // fills the cells that one fills in the file; the open notice names it.
  bool value_replaces_formula = false;
  std::string formula;

  bool empty() const { return std::holds_alternative<std::monostate>(value) && formula.empty(); }
  // Whether the cell is brought in as a formula.
  bool computes() const { return !formula.empty() && !value_replaces_formula; }
};

// Collects the cells of one workbook sparsely, sheet by sheet, checking every
// position, the running count, and against the import's budget the text the
// document will hold and the work done as each cell arrives, and builds the
// reduced workbook document from them. The budget must outlive the reading.
class ImportedWorkbook {
 public:
  explicit ImportedWorkbook(ImportBudget& budget) : budget_(&budget) {}

  // The name counts as document text as it comes; a name too long to be
  // quoted by any formula is cut at once.
  std::expected<void, std::string> begin_sheet(std::string name);
  // Stores the cell at the position, replacing what was there; a text longer
  // than a cell may hold is cut. Fails at the first cell outside the grid,
  // with a formula too long, past the workbook's cell limit or past its
  // budget of document text or work.
  std::expected<void, std::string> store(std::uint64_t row, std::uint64_t column,
                                         ImportedCell cell);
  // Counts work that stored nothing, such as a cell passed over.
  std::expected<void, std::string> count_steps(std::uint64_t steps);
  // The failure for a formula at the position too long to keep.
  std::string long_formula_failure(std::uint64_t row, std::uint64_t column) const;

  std::size_t sheet_count() const { return sheets_.size(); }

  // Keeps a defined name of the file when the editor can hold it (its text
  // counted as the document's), else names it as left out in the document.
  std::expected<void, std::string> add_defined_name(ImportedName name);

  // The texts cells may show as SharedText, each cut like a cell's text; a
  // copy is made only when the document is, and the last cell to show a text
  // takes it. A text read from the workbook's table of them is counted
  // against the budget as an entry, shown or not.
  std::expected<void, std::string> keep_shared_text(std::string text);
  SharedText share_text(std::string text);
  const std::vector<std::string>& shared_texts() const { return shared_texts_; }

  // What the file holds that the import leaves out, as its readers find it.
  PartsLeftOut& parts_left_out() { return parts_left_out_; }

  // Gives up each cell as it goes into the document, so the cells and the
  // document are never both held whole.
  nlohmann::json to_document(std::string_view title) &&;
  // Writes the text to_document(title).dump() would give, cell by cell, so
  // the document is never held whole at all: a large workbook's tree of
  // values costs more than its texts. Line breaks (JSON white space) open and
  // close each sheet's cells and part their records every kCellsPerLine.
  void write_document(std::string_view title, std::ostream& out) &&;
  static constexpr std::size_t kCellsPerLine = 8192;

 private:
  struct Sheet {
    std::string name;
    std::map<std::pair<std::uint32_t, std::uint32_t>, ImportedCell> cells;
  };
  struct SharedTextInfo {
    std::uint64_t json_bytes = 0;
    bool cut = false;
  };

  std::uint64_t text_cost(const ImportedCell& cell) const;
  // Gives the sheets names the editor keeps, the formulas of cells and
  // names following the names that changed.
  void conform_sheet_names();
  nlohmann::json document_without_cells(std::string_view title) const;
  // {count, formulas: the first ones, each with its cell} of the formulas
  // whose values the cells keep, or null when there is none.
  nlohmann::json replaced_formulas() const;
  std::vector<std::uint32_t> shared_text_uses() const;

  ImportBudget* budget_;
  std::vector<Sheet> sheets_;
  ImportedNames names_;
  PartsLeftOut parts_left_out_;
  std::vector<std::string> shared_texts_;
  std::vector<SharedTextInfo> shared_text_info_;
  std::uint64_t cells_in_earlier_sheets_ = 0;
  bool text_cut_ = false;
  bool sheet_names_changed_ = false;
};

}  // namespace vemra::formats
