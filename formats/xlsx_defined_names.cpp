/*
 * Builds the definedNames part of the workbook XML from the document's namedRanges. Each record is
 * resolved to a sheet, an optional scope and the text it refers to; a record that fails a step is
 * left out and the rest go on. Sheets are found by id but written by name in references and by
 * position in scopes, so the positions here must match the order of the sheets in the exported
 * workbook.
 */
#include "formats/xlsx_defined_names.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>

#include "formats/ascii_case.h"
#include "formats/cell_reference.h"
#include "formats/defined_name_text.h"
#include "formats/formula_runs.h"
#include "formats/workbook_limits.h"
#include "formats/xlsx_formula.h"
#include "formats/xlsx_text.h"

namespace vemra::formats {
namespace {

using nlohmann::json;

// The longest name the file format takes.
constexpr std::size_t kMaxNameLength = 255;

// A whole number from 0 to max, or none when the key is missing or holds anything else; 3.0 is
// refused too, being stored as a floating-point number.
std::optional<std::uint64_t> bound(const json& range, const char* key, std::uint64_t max) {
  const auto it = range.find(key);
  if (it == range.end() || !it->is_number_integer()) return std::nullopt;
  // An unsigned value too large for int64 turns negative here and is refused by the next test.
  const auto value = it->get<std::int64_t>();
  if (value < 0 || static_cast<std::uint64_t>(value) > max) return std::nullopt;
  return static_cast<std::uint64_t>(value);
}

// Rows count from 0 in the document and from 1 in a reference, so row 4 is written as $5.
std::string absolute_cell(std::uint64_t row, std::uint64_t column) {
  return "$" + column_letters(column) + "$" + std::to_string(row + 1);
}

// 'Sheet'!$A$1:$B$2 (or one cell) for a range record, or none.
std::optional<std::string> range_text(const json& range, std::string_view sheet_name) {
  if (!range.is_object()) return std::nullopt;
  const auto min_row = bound(range, "minRow", kMaxRowIndex);
  const auto max_row = bound(range, "maxRow", kMaxRowIndex);
  const auto min_col = bound(range, "minCol", kMaxColumnIndex);
  const auto max_col = bound(range, "maxCol", kMaxColumnIndex);
  if (!min_row || !max_row || !min_col || !max_col) return std::nullopt;
  // Sorting rows and columns separately gives the top left and bottom right corners, whichever
  // corners the record holds.
  const std::string first =
      absolute_cell(std::min(*min_row, *max_row), std::min(*min_col, *max_col));
  const std::string last =
      absolute_cell(std::max(*min_row, *max_row), std::max(*min_col, *max_col));
  return quoted_sheet(sheet_name) + "!" + first + (first == last ? "" : ":" + last);
}

// The text a name stands for: its formula with the markers of the format, or its range.
std::optional<std::string> refers_to(const json& record, std::string_view sheet_name) {
  // A formula held as a string decides the matter: when it is blank or lacks its "=", the name is
  // dropped, even if the record also has a range.
  if (const auto formula = record.find("formula");
      formula != record.end() && formula->is_string()) {
    const std::string& text = formula->get_ref<const std::string&>();
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || text[start] != '=' || start + 1 == text.size()) {
      return std::nullopt;
    }
    return add_xlsx_name_prefixes(std::string_view(text).substr(start + 1));
  }
  const auto range = record.find("range");
  return range == record.end() ? std::nullopt : range_text(*range, sheet_name);
}

// A sheet's place in the document's list, counted from 0, with its name.
struct SheetPlace {
  std::size_t index;
  std::string name;
};

std::optional<SheetPlace> sheet_by_id(const json& sheets, const json& id) {
  if (!id.is_string()) return std::nullopt;
  for (std::size_t index = 0; index < sheets.size(); ++index) {
    const json& sheet = sheets[index];
    if (!sheet.is_object()) continue;
    const auto found = sheet.find("id");
    const auto name = sheet.find("name");
    if (found != sheet.end() && *found == id && name != sheet.end() && name->is_string()) {
      return SheetPlace{index, name->get<std::string>()};
    }
  }
  return std::nullopt;
}

// An empty string counts as missing, so it gives way to the fallback just as an absent key or
// another type does.
json text_or(const json& record, const char* key, const json& fallback) {
  const auto it = record.find(key);
  return it != record.end() && it->is_string() && !it->get_ref<const std::string&>().empty()
             ? *it
             : fallback;
}

}  // namespace

std::string xlsx_defined_names(const json& document) {
  const auto names = document.find("namedRanges");
  const auto sheets = document.find("sheets");
  if (names == document.end() || !names->is_array() || sheets == document.end() ||
      !sheets->is_array() || sheets->empty() || !(*sheets)[0].is_object()) {
    return {};
  }
  // Null when the first sheet has no id; sheet_by_id then finds nothing, and records without a
  // sheetId of their own are dropped.
  const json first_sheet = (*sheets)[0].value("id", json());
  std::set<std::string> written;
  std::string xml;
  for (const json& record : *names) {
    if (!record.is_object()) continue;
    const auto name = record.find("name");
    if (name == record.end() || !name->is_string()) continue;
    const std::string& text = name->get_ref<const std::string&>();
    const json sheet_id = text_or(record, "sheetId", first_sheet);
    const auto sheet = sheet_by_id(*sheets, sheet_id);
    // The sheet must exist even for a name that stands for a formula, which doesn't use the
    // sheet's name.
    if (!is_defined_name_text(text, kMaxNameLength) || !sheet) continue;
    std::optional<SheetPlace> scope;
    if (record.value("scope", "") == "worksheet") {
      scope = sheet_by_id(*sheets, text_or(record, "scopeSheetId", sheet_id));
      // A name whose scope sheet can't be found is dropped, since writing it without a scope would
      // make it visible to the whole workbook.
      if (!scope) continue;
    }
    const auto formula = refers_to(record, sheet->name);
    if (!formula) continue;
    // Names are unique within their scope, ignoring ASCII case: "Tax" is "*!TAX" for the workbook
    // and "0!TAX" for the first sheet, so both can be written.
    const std::string key =
        (scope ? std::to_string(scope->index) : "*") + "!" + ascii_upper_case(text);
    // The first record wins. The key is taken only after the formula was found, so an unusable
    // record doesn't block a later one of the same name.
    if (!written.insert(key).second) continue;
    xml += "<definedName name=\"" + xml_text(escape_xlsx_text(text)) + "\"";
    if (scope) xml += " localSheetId=\"" + std::to_string(scope->index) + "\"";
    // Control characters are removed before the test for emptiness, so a description made only of
    // them adds no comment attribute.
    if (const std::string description =
            without_xml_controls(text_or(record, "description", "").get<std::string>());
        !description.empty()) {
      xml += " comment=\"" + xml_text(description) + "\"";
    }
    xml += ">" + xml_text(*formula) + "</definedName>";
  }
  // With no name written the result is empty, not an empty element.
  return xml.empty() ? std::string() : "<definedNames>" + xml + "</definedNames>";
}

}  // namespace vemra::formats
