#include "formats/imported_workbook.h"

#include <algorithm>
#include <cmath>

#include "formats/cell_reference.h"
#include "formats/sheet_names.h"
#include "formats/utf8.h"
#include "formats/workbook_limits.h"

namespace vemra::formats {
namespace {

const char* hint_name(FormatHint hint) {
  switch (hint) {
    case FormatHint::text:
      return "text";
    case FormatHint::date:
      return "date";
    case FormatHint::dateTime:
      return "dateTime";
    case FormatHint::time:
    case FormatHint::duration:
      return "time";
    case FormatHint::none:
      break;
  }
  return nullptr;
}

nlohmann::json style_of(FormatHint hint) {
  return {{"numFormat", hint_name(hint)}};
}

// What a cell adds to the workbook's entry in a package (the page's two-space
// print, at its depth) besides its texts: the lines of its record with the
// largest position and one key; a number at its longest; a style's lines.
constexpr std::uint64_t kCellRecordBytes = 100;
constexpr std::uint64_t kNumberBytes = 24;
constexpr std::uint64_t kStyleBytes = 72;
// What a defined name adds besides its texts: the lines of its record, the
// id the page gives it and its sheet ids.
constexpr std::uint64_t kNameRecordBytes = 320;
// What the open notice names of the formulas whose values were kept.
constexpr std::size_t kListedFormulas = 10;
constexpr std::size_t kListedFormulaLength = 40;

// Length of `text` as a JSON string, quotes and escapes included.
std::uint64_t json_text_length(std::string_view text) {
  std::uint64_t length = 2;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t') {
      length += 2;
    } else {
      length += byte < 0x20 ? 6 : 1;
    }
  }
  return length;
}

// The shared text a cell shows; a formula's cached value is never shown.
const SharedText* shown_shared_text(const ImportedCell& cell) {
  return cell.computes() ? nullptr : std::get_if<SharedText>(&cell.value);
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
  if (cell.computes()) {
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

std::expected<void, std::string> ImportedWorkbook::begin_sheet(std::string name) {
  name = bounded_sheet_name(std::move(name));
  if (auto kept = budget_->change_document_text(0, json_text_length(name)); !kept) return kept;
  if (!sheets_.empty()) cells_in_earlier_sheets_ += sheets_.back().cells.size();
  sheets_.push_back({std::move(name), {}});
  return {};
}

void ImportedWorkbook::conform_sheet_names() {
  std::vector<std::string> names;
  for (const Sheet& sheet : sheets_) names.push_back(sheet.name);
  const SheetNameChanges changes = formats::conform_sheet_names(names);
  if (changes.changed == 0) return;
  sheet_names_changed_ = true;
  for (std::size_t n = 0; n < sheets_.size(); ++n) sheets_[n].name = std::move(names[n]);
  if (changes.renames.empty()) return;
  names_.follow_renames(changes.renames);
  for (Sheet& sheet : sheets_) {
    for (auto& [position, cell] : sheet.cells) {
      if (!cell.formula.empty())
        cell.formula = rename_sheet_qualifiers(cell.formula, changes.renames);
    }
  }
}

std::expected<void, std::string> ImportedWorkbook::add_defined_name(ImportedName name) {
  if (auto counted = budget_->take_text_work(name.formula.size()); !counted) return counted;
  const ImportedName* kept = names_.add(std::move(name));
  if (!kept) return {};
  return budget_->change_document_text(0, kNameRecordBytes + json_text_length(kept->name) +
                                              json_text_length(kept->formula) +
                                              json_text_length(kept->description));
}

std::expected<void, std::string> ImportedWorkbook::store(std::uint64_t row, std::uint64_t column,
                                                         ImportedCell cell) {
  if (row > kMaxRowIndex || column > kMaxColumnIndex) {
    return std::unexpected(std::string(kCellPositionMessage));
  }
  if (utf16_length(cell.formula) > kMaxFormulaLength) {
    return std::unexpected(long_formula_failure(row, column));
  }
  if (auto* text = std::get_if<std::string>(&cell.value)) {
    const bool cut = cut_to_utf16_length(*text, kMaxCellTextLength);
    if (cut && !cell.computes()) text_cut_ = true;
  }
  if (const auto* shared = shown_shared_text(cell);
      shared && shared_text_info_[shared->index].cut) {
    text_cut_ = true;
  }
  if (auto counted = count_steps(1); !counted) return counted;

  auto& cells = sheets_.back().cells;
  const std::pair key{static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column)};
  const auto existing = cells.find(key);
  if (auto kept = budget_->change_document_text(
          existing == cells.end() ? 0 : text_cost(existing->second), text_cost(cell));
      !kept) {
    return kept;
  }
  if (existing == cells.end()) {
    cells.emplace(key, std::move(cell));
  } else {
    existing->second = std::move(cell);
  }
  if (cells_in_earlier_sheets_ + cells.size() > kMaxWorkbookCells) {
    return std::unexpected(std::string(kCellLimitMessage));
  }
  return {};
}

std::expected<void, std::string> ImportedWorkbook::count_steps(std::uint64_t steps) {
  return budget_->take_steps(steps);
}

std::string ImportedWorkbook::long_formula_failure(std::uint64_t row, std::uint64_t column) const {
  if (row > kMaxRowIndex || column > kMaxColumnIndex) return std::string(kCellPositionMessage);
  return "The formula in cell " + column_letters(column) + std::to_string(row + 1) +
         " of the sheet \"" + sheets_.back().name + "\" is longer than 8,192 characters.";
}

std::expected<void, std::string> ImportedWorkbook::keep_shared_text(std::string text) {
  if (auto kept = budget_->keep_table_entry(text.size()); !kept) return kept;
  share_text(std::move(text));
  return {};
}

SharedText ImportedWorkbook::share_text(std::string text) {
  const bool cut = cut_to_utf16_length(text, kMaxCellTextLength);
  shared_text_info_.push_back({json_text_length(text), cut});
  shared_texts_.push_back(std::move(text));
  return {shared_texts_.size() - 1};
}

// Counts a formula's cached value too: it is held while the workbook is read.
std::uint64_t ImportedWorkbook::text_cost(const ImportedCell& cell) const {
  std::uint64_t cost = kCellRecordBytes;
  if (!cell.formula.empty()) cost += json_text_length(cell.formula) + 1;  // its "="
  if (const auto* text = std::get_if<std::string>(&cell.value)) cost += json_text_length(*text);
  if (const auto* shared = std::get_if<SharedText>(&cell.value)) {
    cost += shared_text_info_[shared->index].json_bytes;
  }
  if (std::holds_alternative<double>(cell.value) || std::holds_alternative<bool>(cell.value)) {
    cost += kNumberBytes;
  }
  if (cell.hint != FormatHint::none) cost += kStyleBytes;
  return cost;
}

nlohmann::json ImportedWorkbook::document_without_cells(std::string_view title) const {
  nlohmann::json sheets = nlohmann::json::array();
  std::vector<std::string> sheet_names;
  std::uint64_t formula_count = 0;
  for (std::size_t n = 0; n < sheets_.size(); ++n) {
    sheet_names.push_back(sheets_[n].name);
    formula_count += std::ranges::count_if(
        sheets_[n].cells, [](const auto& stored) { return stored.second.computes(); });
    sheets.push_back({{"id", "import-" + std::to_string(n + 1)},
                      {"name", sheets_[n].name},
                      {"cells", nlohmann::json::array()}});
  }
  nlohmann::json document = {{"title", title},
                             {"sheets", std::move(sheets)},
                             {"activeSheetId", "import-1"},
                             {"importedFormulaCount", formula_count}};
  // Only a workbook that lost something says so; the open path shows it.
  if (text_cut_) document["importWarnings"] = {kCutTextWarning};
  if (nlohmann::json names = names_.records(sheet_names); !names.empty()) {
    document["namedRanges"] = std::move(names);
  }
  // The page words these in the user's language.
  if (sheet_names_changed_) document["importedSheetNamesChanged"] = true;
  if (nlohmann::json left_out = names_.left_out(); !left_out.is_null()) {
    document["importedNamesLeftOut"] = std::move(left_out);
  }
  if (nlohmann::json replaced = replaced_formulas(); !replaced.is_null()) {
    document["importedFormulasAsValues"] = std::move(replaced);
  }
  if (nlohmann::json parts = parts_left_out_.names(); !parts.is_null()) {
    document["importedPartsLeftOut"] = std::move(parts);
  }
  return document;
}

nlohmann::json ImportedWorkbook::replaced_formulas() const {
  std::uint64_t count = 0;
  nlohmann::json listed = nlohmann::json::array();
  for (const Sheet& sheet : sheets_) {
    for (const auto& [position, cell] : sheet.cells) {
      if (!cell.value_replaces_formula) continue;
      if (++count > kListedFormulas) continue;
      std::string formula = "=" + cell.formula;
      if (cut_to_utf16_length(formula, kListedFormulaLength)) formula += "\xE2\x80\xA6";
      listed.push_back(sheet.name + "!" + column_letters(position.second) +
                       std::to_string(position.first + 1) + " (" + formula + ")");
    }
  }
  if (count == 0) return nullptr;
  return {{"count", count}, {"formulas", std::move(listed)}};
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
  conform_sheet_names();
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
  conform_sheet_names();
  const nlohmann::json document = document_without_cells(title);
  SharedTextTaker shared(shared_texts_, shared_text_uses());
  write_object_streaming(out, document, "sheets", [&] {
    out << '[';
    for (std::size_t n = 0; n < sheets_.size(); ++n) {
      if (n > 0) out << ',';
      // The records go on lines of their own, so the page can parse a large
      // document a line at a time; a line break never falls inside a JSON
      // string, which holds it escaped.
      write_object_streaming(out, document["sheets"][n], "cells", [&] {
        out << "[\n";
        std::size_t written = 0;
        give_up_cells(sheets_[n].cells, shared, [&](const nlohmann::json& cell) {
          if (written > 0) out << (written % kCellsPerLine == 0 ? "\n," : ",");
          ++written;
          out << cell;
        });
        out << "\n]";
      });
    }
    out << ']';
  });
}

}  // namespace vemra::formats
