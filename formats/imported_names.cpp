/*
 * Sorts the defined names of an imported workbook into those the editor can hold and those it
 * leaves out, and writes the held ones as JSON. add tests each name as it arrives and stores or
 * counts it; follow_renames then rewrites the stored formulas, and records writes them. Renames
 * have to be applied before records runs, because it looks up a formula's sheet among the final
 * names.
 */
#include "formats/imported_names.h"

#include <algorithm>
#include <array>

#include "formats/ascii_case.h"
#include "formats/cell_reference.h"
#include "formats/defined_name_text.h"
#include "formats/formula_runs.h"
#include "formats/formula_tokens.h"
#include "formats/sheet_name_text.h"
#include "formats/utf8.h"
#include "formats/workbook_limits.h"
#include "formats/xlsx_formula.h"

namespace vemra::formats {
namespace {

using nlohmann::json;

// What the editor keeps of a workbook's names.
constexpr std::size_t kMaxNames = 500;
constexpr std::size_t kMaxDescriptionLength = 255;
// What the open notice names of those left out.
constexpr std::size_t kListedNames = 10;
constexpr std::size_t kListedNameLength = 40;

constexpr std::array<std::string_view, 4> kBuiltInPrefixes = {"_XLNM.", "_XLFN.", "_XLWS.",
                                                              "_XLPM."};

bool is_built_in(std::string_view name) {
  // Six characters are enough because every prefix in the table has that length:
  // "_xlnm.Print_Area" is compared as "_XLNM.".
  const std::string upper = ascii_upper_case(name.substr(0, kBuiltInPrefixes[0].size()));
  return std::ranges::find(kBuiltInPrefixes, upper) != kBuiltInPrefixes.end();
}

// Areas joined by a comma outside any call or array constant.
bool is_union(std::string_view formula) {
  int depth = 0;
  std::size_t i = 0;
  while (i < formula.size()) {
    const char c = formula[i];
    if (c == '"' || c == '\'') {
      i = quoted_run_end(formula, i);
      continue;
    }
    if (c == '[') {
      i = bracket_run_end(formula, i);
      continue;
    }
    if (c == '(' || c == '{') ++depth;
    if (c == ')' || c == '}') --depth;
    // In "SUM(A1,B1)" the comma is met at depth 1 and separates arguments; in "A1,B1" it is met at
    // depth 0 and joins areas.
    if (c == ',' && depth == 0) return true;
    ++i;
  }
  return false;
}

// A workbook number in brackets ("[1]Prices!A1", "'[1]Prices'!A1").
bool refers_to_other_workbook(std::string_view formula) {
  // At least one digit and nothing else before the "]", so a column such as "[Price]" does not
  // count.
  const auto numbered = [&](std::size_t open) {
    std::size_t i = open + 1;
    while (i < formula.size() && formula[i] >= '0' && formula[i] <= '9') ++i;
    return i > open + 1 && i < formula.size() && formula[i] == ']';
  };
  std::size_t i = 0;
  while (i < formula.size()) {
    const char c = formula[i];
    if (c == '"' || c == '\'') {
      // The bracket lies inside the quotes here, so it has to be tested before the quoted run is
      // skipped.
      if (c == '\'' && i + 1 < formula.size() && formula[i + 1] == '[' && numbered(i + 1)) {
        return true;
      }
      i = quoted_run_end(formula, i);
    } else if (c == '[') {
      if (numbered(i)) return true;
      i = bracket_run_end(formula, i);
    } else {
      ++i;
    }
  }
  return false;
}

// A reference without "$" would mean another cell for every cell that uses the name.
bool has_relative_references(std::string_view formula) {
  // The shift goes along both axes so that a reference anchored on one only, such as "$A1", still
  // changes.
  return shift_formula_references(formula, 1, 1) != formula;
}

// Scope 1 with "Rate" gives "1!RATE" and the workbook gives "*!RATE", so a name can be held once
// in each scope, whatever its ASCII case.
std::string scope_key(const ImportedName& name) {
  return (name.scope ? std::to_string(*name.scope) : "*") + "!" + ascii_upper_case(name.name);
}

// Has to give the same ids as ImportedWorkbook gives its sheets (position 0 is "import-1"), or
// records would point at no sheet.
std::string sheet_id(std::size_t index) {
  return "import-" + std::to_string(index + 1);
}

struct SheetArea {
  std::size_t sheet;
  CellArea area;
};

// The sheet and area of a formula that is one sheet's cell, range, columns
// or rows and nothing else ("Data!$A$1:$B$2", "'My data'!$C$3", "Data!$1:$2").
std::optional<SheetArea> sheet_area(std::string_view formula,
                                    const std::vector<std::string>& keys) {
  const std::vector<FormulaToken> tokens = formula_tokens(formula);
  if (tokens.size() != 1 || tokens[0].kind != FormulaTokenKind::reference) return std::nullopt;
  const FormulaReference& reference = tokens[0].reference;
  if (reference.sheet.empty() || reference.spans_sheets) return std::nullopt;
  const std::string_view qualifier = reference.sheet.substr(0, reference.sheet.size() - 1);
  const std::string name = qualifier.starts_with('\'')
                               ? unquoted_sheet(qualifier.substr(1, qualifier.size() - 2))
                               : std::string(qualifier);
  // The place found becomes the sheet's position, so the keys have to be in sheet order.
  const auto sheet = std::ranges::find(keys, sheet_name_key(name));
  if (sheet == keys.end()) return std::nullopt;
  return SheetArea{static_cast<std::size_t>(sheet - keys.begin()), reference.area};
}

}  // namespace

const ImportedName* ImportedNames::add(ImportedName name) {
  if (is_built_in(name.name)) return nullptr;
  // The insertion stands last because it changes scope_keys_: a name that fails an earlier test
  // does not claim its scope, and a later name spelled the same can still be kept.
  const bool held = is_defined_name_text(name.name, kMaxDefinedNameLength) && !name.scope_missing &&
                    !trim_ascii_blanks(name.formula).empty() &&
                    utf16_length(name.formula) <= kMaxFormulaLength && kept_.size() < kMaxNames &&
                    !is_union(name.formula) && !refers_to_other_workbook(name.formula) &&
                    !has_relative_references(name.formula) &&
                    scope_keys_.insert(scope_key(name)).second;
  if (!held) {
    leave_out(name.name);
    return nullptr;
  }
  cut_to_utf16_length(name.description, kMaxDescriptionLength);
  // The pointer leads into kept_, which may move its elements as it grows, so it holds only until
  // the next name is kept.
  return &kept_.emplace_back(std::move(name));
}

void ImportedNames::follow_renames(const SheetRenames& renames) {
  for (ImportedName& name : kept_) name.formula = rename_sheet_qualifiers(name.formula, renames);
}

json ImportedNames::records(const std::vector<std::string>& sheet_names) const {
  std::vector<std::string> keys;
  for (const std::string& name : sheet_names) keys.push_back(sheet_name_key(name));
  json records = json::array();
  for (const ImportedName& name : kept_) {
    json record = {{"name", name.name}, {"scope", name.scope ? "worksheet" : "workbook"}};
    if (name.scope) record["scopeSheetId"] = sheet_id(*name.scope);
    if (const auto area = sheet_area(name.formula, keys)) {
      record["sheetId"] = sheet_id(area->sheet);
      record["range"] = {{"minRow", area->area.first.row},
                         {"maxRow", area->area.last.row},
                         {"minCol", area->area.first.column},
                         {"maxCol", area->area.last.column}};
    } else {
      // A name of the whole workbook has no sheet of its own, so its record takes the first.
      record["sheetId"] = sheet_id(name.scope.value_or(0));
      record["formula"] = "=" + name.formula;
    }
    if (!name.description.empty()) record["description"] = name.description;
    records.push_back(std::move(record));
  }
  return records;
}

json ImportedNames::left_out() const {
  if (left_out_count_ == 0) return nullptr;
  return {{"count", left_out_count_}, {"names", left_out_names_}};
}

void ImportedNames::leave_out(const std::string& name) {
  ++left_out_count_;
  // The count goes on past the list: 12 names left out give a count of 12 and ten names.
  if (left_out_names_.size() == kListedNames) return;
  std::string shown = name;
  if (cut_to_utf16_length(shown, kListedNameLength)) shown += "\xE2\x80\xA6";
  left_out_names_.push_back(std::move(shown));
}

}  // namespace vemra::formats
