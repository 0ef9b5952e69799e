#include "formats/sheet_names.h"

#include <unordered_set>

#include "formats/ascii_case.h"
#include "formats/utf8.h"
#include "formats/workbook_limits.h"

namespace vemra::formats {
namespace {

enum class NameFault { none, empty, long_name, repeated };

std::string cut(std::string text, std::size_t length) {
  cut_to_utf16_length(text, length);
  return text;
}

// The first of the base (trimmed and cut, "Sheet" when that leaves nothing),
// then "base 2", "base 3", … that no taken name is, ignoring case; never
// longer than a sheet name may be.
std::string unique_name(std::string_view base, const std::unordered_set<std::string>& taken_upper) {
  std::string stem = cut(std::string(trim_ascii_blanks(base)), kMaxSheetNameLength);
  if (stem.empty()) stem = "Sheet";
  if (!taken_upper.contains(ascii_upper_case(stem))) return stem;
  for (std::size_t number = 2;; ++number) {
    const std::string suffix = " " + std::to_string(number);
    std::string candidate = cut(stem, kMaxSheetNameLength - suffix.size()) + suffix;
    if (!taken_upper.contains(ascii_upper_case(candidate))) return candidate;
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
    if (trim_ascii_blanks(name).empty()) {
      faults.push_back(NameFault::empty);
    } else if (utf16_length(name) > kMaxSheetNameLength) {
      faults.push_back(NameFault::long_name);
    } else {
      faults.push_back(taken.insert(ascii_upper_case(name)).second ? NameFault::none
                                                                   : NameFault::repeated);
    }
  }
  SheetNameChanges changes;
  for (std::size_t at = 0; at < names.size(); ++at) {
    if (faults[at] == NameFault::none) continue;
    const std::string base =
        faults[at] == NameFault::empty ? "Sheet" + std::to_string(at + 1) : names[at];
    std::string name = unique_name(base, taken);
    taken.insert(ascii_upper_case(name));
    // The first of several sheets of one long name keeps its references.
    if (faults[at] == NameFault::long_name) {
      changes.renames.try_emplace(ascii_upper_case(names[at]), name);
    }
    names[at] = std::move(name);
    ++changes.changed;
  }
  return changes;
}

}  // namespace vemra::formats
