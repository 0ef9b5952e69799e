#include "formats/sheet_names.h"

#include <unordered_set>

#include "formats/sheet_name_text.h"
#include "formats/utf8.h"
#include "formats/workbook_limits.h"

namespace vemra::formats {
namespace {

enum class NameFault { none, empty, invalid, long_name, repeated };

constexpr std::string_view kForbiddenCharacters = "\\/?*[]:";

std::string cut(std::string text, std::size_t length) {
  cut_to_utf16_length(text, length);
  return text;
}

std::string trimmed(std::string_view name) {
  return std::string(trim_sheet_name_blanks(name));
}

// What the editor's Rename refuses besides an empty or repeated name.
bool has_forbidden_text(std::string_view name) {
  const std::string_view text = trim_sheet_name_blanks(name);
  return text.find_first_of(kForbiddenCharacters) != std::string_view::npos ||
         text.starts_with('\'') || text.ends_with('\'');
}

// What a name that must change starts from: trimmed and cut, each forbidden
// character and an apostrophe at either end made "_".
std::string kept_text(std::string_view name) {
  std::string text = trimmed(cut(trimmed(name), kMaxSheetNameLength));
  for (char& c : text) {
    if (kForbiddenCharacters.find(c) != std::string_view::npos) c = '_';
  }
  if (text.starts_with('\'')) text.front() = '_';
  if (text.ends_with('\'')) text.back() = '_';
  return text;
}

// The first of the base (trimmed and cut, "Sheet" when that leaves nothing),
// then "base 2", "base 3", … that no taken name is, ignoring case; never
// longer than a sheet name may be.
std::string unique_name(std::string_view base, const std::unordered_set<std::string>& taken) {
  std::string stem = cut(trimmed(base), kMaxSheetNameLength);
  if (stem.empty()) stem = "Sheet";
  if (!taken.contains(sheet_name_key(stem))) return stem;
  for (std::size_t number = 2;; ++number) {
    const std::string suffix = " " + std::to_string(number);
    std::string candidate = cut(stem, kMaxSheetNameLength - suffix.size()) + suffix;
    if (!taken.contains(sheet_name_key(candidate))) return candidate;
  }
}

}  // namespace

std::string bounded_sheet_name(std::string name) {
  cut_to_utf16_length(name, kMaxFormulaLength + 1);
  return name;
}

SheetNameChanges conform_sheet_names(std::vector<std::string>& names) {
  std::vector<NameFault> faults;
  std::unordered_set<std::string> taken;
  for (const std::string& name : names) {
    if (trim_sheet_name_blanks(name).empty()) {
      faults.push_back(NameFault::empty);
    } else if (has_forbidden_text(name)) {
      faults.push_back(NameFault::invalid);
    } else if (utf16_length(name) > kMaxSheetNameLength) {
      faults.push_back(NameFault::long_name);
    } else {
      faults.push_back(taken.insert(sheet_name_key(name)).second ? NameFault::none
                                                                 : NameFault::repeated);
    }
  }
  SheetNameChanges changes;
  for (std::size_t at = 0; at < names.size(); ++at) {
    if (faults[at] == NameFault::none) continue;
    const std::string base =
        faults[at] == NameFault::empty ? "Sheet" + std::to_string(at + 1) : kept_text(names[at]);
    std::string name = unique_name(base, taken);
    taken.insert(sheet_name_key(name));
    // The first sheet of a name that changed keeps the references to it;
    // those to a repeated name stay with the sheet that bore it first.
    if (faults[at] != NameFault::repeated && !names[at].empty()) {
      changes.renames.try_emplace(sheet_name_key(names[at]), name);
    }
    names[at] = std::move(name);
    ++changes.changed;
  }
  return changes;
}

}  // namespace vemra::formats
