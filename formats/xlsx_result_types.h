#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vemra::formats {

// The XLSX writer library keeps a formula's text result only as a string; a
// logical or error result is written as the text "1", "0" or the error and
// given its own cell type here, once the file is written.
enum class ResultType { logical, error };

// Such cells of one sheet by their A1 reference; one map per sheet, in the
// order the sheets were added.
using SheetResultTypes = std::unordered_map<std::string, ResultType>;

// The sheet XML with the string type of each listed formula cell replaced.
std::string retype_formula_results(std::string_view sheet_xml, const SheetResultTypes& types);

// Retypes the listed cells in the XLSX file at `path`, rewriting only the
// sheets that have any.
std::expected<void, std::string> retype_formula_results(
    const std::filesystem::path& path, const std::vector<SheetResultTypes>& sheets);

}  // namespace vemra::formats
