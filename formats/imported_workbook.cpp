#include "formats/imported_workbook.h"

#include <algorithm>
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

// The shared text a cell shows; a formula's cached value is never shown.
const SharedText* shown_shared_text(const ImportedCell& cell) {
  return cell.formula.empty() ? std::get_if<SharedText>(&cell.value) : nullptr;
}

// Hands out the shared texts, moving each out to the last cell that shows it
// instead of copying it again.
class SharedTextTaker {
 public:
  SharedTextTaker(std::vector<std::string>& texts, std::vector<std::uint32_t> uses)
      : texts_(texts), uses_(std::move(uses)) {}

  std::string take(SharedText shared) {
    if (--uses_[shared.index] == 0) return std::move(texts_[shared.index]);
    return texts_[shared.index];
  }

 private:
  std::vector<std::string>& texts_;
  std::vector<std::uint32_t> uses_;
};

nlohmann::json value_json(ImportedCell& cell, SharedTextTaker& shared) {
  if (const auto* number = std::get_if<double>(&cell.value)) {
    return std::isfinite(*number) ? nlohmann::json(*number) : nlohmann::json(nullptr);
  }
  if (const auto* logical = std::get_if<bool>(&cell.value)) return *logical;
  if (const auto* text = std::get_if<SharedText>(&cell.value)) return shared.take(*text);
  return std::move(std::get<std::string>(cell.value));
}

// A formula keeps the hint of its cached value unless that is the text mark;
// the cached value itself is dropped.
nlohmann::json record_of(ImportedCell& cell, SharedTextTaker& shared) {
  nlohmann::json record = nlohmann::json::object();
  if (!cell.formula.empty()) {
    record["f"] = "=" + cell.formula;
    const bool had_value = !std::holds_alternative<std::monostate>(cell.value);
    if (had_value && cell.hint != FormatHint::none && cell.hint != FormatHint::text) {
      record["s"] = style_of(cell.hint);
    }
    return record;
  }
  record["v"] = value_json(cell, shared);
  if (cell.hint != FormatHint::none) record["s"] = style_of(cell.hint);
  return record;
}

// Hands each stored cell to `take` as [row, column, record], in position order,
// freeing it as it goes.
template <typename Cells, typename Take>
void give_up_cells(Cells& cells, SharedTextTaker& shared, Take take) {
  while (!cells.empty()) {
    auto node = cells.extract(cells.begin());
    take(nlohmann::json::array(
        {node.key().first, node.key().second, record_of(node.mapped(), shared)}));
  }
}

// Writes `object` as dump() would, in the same key order, except that the
// value of `streamed` comes from `write_streamed`.
template <typename WriteStreamed>
void write_object_streaming(std::ostream& out, const nlohmann::json& object,
                            std::string_view streamed, WriteStreamed write_streamed) {
  out << '{';
  bool first = true;
  for (const auto& member : object.items()) {
    if (!first) out << ',';
    first = false;
    out << nlohmann::json(member.key()) << ':';
    if (member.key() == streamed) {
      write_streamed();
    } else {
      out << member.value();
    }
  }
  out << '}';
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

nlohmann::json ImportedWorkbook::document_without_cells(std::string_view title) const {
  nlohmann::json sheets = nlohmann::json::array();
  std::uint64_t formula_count = 0;
  for (std::size_t n = 0; n < sheets_.size(); ++n) {
    formula_count += std::ranges::count_if(
        sheets_[n].cells, [](const auto& stored) { return !stored.second.formula.empty(); });
    sheets.push_back({{"id", "import-" + std::to_string(n + 1)},
                      {"name", sheets_[n].name},
                      {"cells", nlohmann::json::array()}});
  }
  return {{"title", title},
          {"sheets", std::move(sheets)},
          {"activeSheetId", "import-1"},
          {"importedFormulaCount", formula_count}};
}

std::vector<std::uint32_t> ImportedWorkbook::shared_text_uses() const {
  std::vector<std::uint32_t> uses(shared_texts_.size(), 0);
  for (const Sheet& sheet : sheets_) {
    for (const auto& stored : sheet.cells) {
      if (const auto* shared = shown_shared_text(stored.second)) ++uses[shared->index];
    }
  }
  return uses;
}

nlohmann::json ImportedWorkbook::to_document(std::string_view title) && {
  nlohmann::json document = document_without_cells(title);
  SharedTextTaker shared(shared_texts_, shared_text_uses());
  for (std::size_t n = 0; n < sheets_.size(); ++n) {
    auto& cells = document["sheets"][n]["cells"].get_ref<nlohmann::json::array_t&>();
    cells.reserve(sheets_[n].cells.size());
    give_up_cells(sheets_[n].cells, shared,
                  [&](nlohmann::json cell) { cells.push_back(std::move(cell)); });
  }
  return document;
}

void ImportedWorkbook::write_document(std::string_view title, std::ostream& out) && {
  const nlohmann::json document = document_without_cells(title);
  SharedTextTaker shared(shared_texts_, shared_text_uses());
  write_object_streaming(out, document, "sheets", [&] {
    out << '[';
    for (std::size_t n = 0; n < sheets_.size(); ++n) {
      if (n > 0) out << ',';
      write_object_streaming(out, document["sheets"][n], "cells", [&] {
        out << '[';
        bool first = true;
        give_up_cells(sheets_[n].cells, shared, [&](const nlohmann::json& cell) {
          if (!first) out << ',';
          first = false;
          out << cell;
        });
        out << ']';
      });
    }
    out << ']';
  });
}

}  // namespace vemra::formats
