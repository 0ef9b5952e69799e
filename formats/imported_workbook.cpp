#include "formats/imported_workbook.h"

#include <cmath>

#include "formats/workbook_limits.h"

namespace vemra::formats {
namespace {

const char* hint_name(FormatHint hint) {
  switch (hint) {
    case FormatHint::text:
      return "text";
    case FormatHint::dateTime:
      return "dateTime";
    case FormatHint::time:
      return "time";
    case FormatHint::none:
      break;
  }
  return nullptr;
}

nlohmann::json style_of(FormatHint hint) {
  return {{"numFormat", hint_name(hint)}};
}

nlohmann::json value_json(ImportedCell& cell) {
  if (const auto* number = std::get_if<double>(&cell.value)) {
    return std::isfinite(*number) ? nlohmann::json(*number) : nlohmann::json(nullptr);
  }
  if (const auto* logical = std::get_if<bool>(&cell.value)) return *logical;
  return std::move(std::get<std::string>(cell.value));
}

// A formula keeps the hint of its cached value unless that is the text mark;
// the cached value itself is dropped.
nlohmann::json record_of(ImportedCell& cell) {
  nlohmann::json record = nlohmann::json::object();
  if (!cell.formula.empty()) {
    record["f"] = "=" + cell.formula;
    const bool had_value = !std::holds_alternative<std::monostate>(cell.value);
    if (had_value && cell.hint != FormatHint::none && cell.hint != FormatHint::text) {
      record["s"] = style_of(cell.hint);
    }
    return record;
  }
  record["v"] = value_json(cell);
  if (cell.hint != FormatHint::none) record["s"] = style_of(cell.hint);
  return record;
}

}  // namespace

void ImportedWorkbook::begin_sheet(std::string name) {
  if (!sheets_.empty()) cells_in_earlier_sheets_ += sheets_.back().cells.size();
  sheets_.push_back({std::move(name), {}});
}

Status ImportedWorkbook::store(std::uint64_t row, std::uint64_t column, ImportedCell cell) {
  if (row > kMaxRowIndex || column > kMaxColumnIndex) return std::string(kCellPositionMessage);
  auto& cells = sheets_.back().cells;
  cells.insert_or_assign({static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column)},
                         std::move(cell));
  if (cells_in_earlier_sheets_ + cells.size() > kMaxWorkbookCells) {
    return std::string(kCellLimitMessage);
  }
  return std::nullopt;
}

nlohmann::json ImportedWorkbook::to_document(std::string_view title) && {
  nlohmann::json sheets = nlohmann::json::array();
  std::uint64_t formula_count = 0;
  for (std::size_t n = 0; n < sheets_.size(); ++n) {
    auto& stored = sheets_[n].cells;
    nlohmann::json::array_t cells;
    cells.reserve(stored.size());
    while (!stored.empty()) {
      auto node = stored.extract(stored.begin());
      ImportedCell& cell = node.mapped();
      if (!cell.formula.empty()) ++formula_count;
      cells.push_back(
          nlohmann::json::array({node.key().first, node.key().second, record_of(cell)}));
    }
    sheets.push_back({{"id", "import-" + std::to_string(n + 1)},
                      {"name", sheets_[n].name},
                      {"cells", std::move(cells)}});
  }
  return {{"title", title},
          {"sheets", std::move(sheets)},
          {"activeSheetId", "import-1"},
          {"importedFormulaCount", formula_count}};
}

}  // namespace vemra::formats
