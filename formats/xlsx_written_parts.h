#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vemra::formats {

// The XLSX writer library keeps a formula's text result only as a string,
// and an array formula's result only as a number; a logical or error result
// is written as the text "1", "0" or the error, and any result of an array
// formula as a number, and given its own cell type here, once the file is
// written.
enum class ResultType { logical, error, text };

// What changes in one written cell: its type (from the string type of a
// formula result, or added to a number) and the text of its value (as the
// XML holds it), when the library wrote another.
struct CellRewrite {
  std::optional<ResultType> type;
  std::optional<std::string> value;
};

// Such cells of one sheet by their A1 reference; one map per sheet, in the
// order the sheets were added.
using SheetRewrites = std::unordered_map<std::string, CellRewrite>;

// The sheet XML with the listed cells rewritten.
std::string rewrite_cells(std::string_view sheet_xml, const SheetRewrites& rewrites);

// The workbook part with every sheet name escaped for the file (the library
// writes them as given) and `defined_names` (a whole definedNames element, or
// nothing) after the sheets.
std::string rewrite_workbook_part(std::string_view workbook_xml, std::string_view defined_names);

// Rewrites the XLSX file at `path`: the workbook part, and those sheets that
// have cells to rewrite.
std::expected<void, std::string> rewrite_written_file(const std::filesystem::path& path,
                                                      const std::vector<SheetRewrites>& sheets,
                                                      std::string_view defined_names);

}  // namespace vemra::formats
