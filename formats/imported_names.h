#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "formats/sheet_qualifiers.h"

namespace vemra::formats {

// A defined name as a file gives it, its formula already in this program's
// language and without its "=".
struct ImportedName {
  std::string name{};
  // The position among the imported sheets of the sheet it is local to;
  // none for a name of the workbook.
  std::optional<std::size_t> scope{};
  // Local to a sheet the import does not bring in (a chart sheet, or none).
  bool scope_missing = false;
  std::string formula{};
  std::string description{};
};

// The defined names of an imported workbook: those the editor can hold
// become its names, so that formulas using them compute as the file means;
// the rest are counted and the first of them named for the open notice.
// Built-in names of the file (print areas, filters, markers of newer
// functions) stand for nothing a formula uses and are passed over.
class ImportedNames {
 public:
  // Keeps the name, or counts it as left out when the editor cannot hold it:
  // a name it would refuse, a formula longer than a formula may be, one
  // holding relative references (its meaning moves with the cell that uses
  // it), a union of areas or a reference into another workbook, a repeat in
  // the same scope, or a name past the workbook's 500. Answers the name
  // kept, or none.
  const ImportedName* add(ImportedName name);
  // Formulas follow the sheets renamed after the names were read.
  void follow_renames(const SheetRenames& renames);
  // The document's `namedRanges` for sheets of these final names: a name of
  // one area of a sheet as its range, any other as its formula.
  nlohmann::json records(const std::vector<std::string>& sheet_names) const;
  // {count, names: the first ten, each cut short} of the names left out, or
  // null when none was.
  nlohmann::json left_out() const;

 private:
  void leave_out(const std::string& name);

  std::vector<ImportedName> kept_;
  // Scope and name in capitals of each name kept.
  std::unordered_set<std::string> scope_keys_;
  std::vector<std::string> left_out_names_;
  std::uint64_t left_out_count_ = 0;
};

}  // namespace vemra::formats
