#pragma once

#include <cstdint>
#include <expected>
#include <ostream>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "formats/import_budget.h"

namespace vemra::formats {

// Converts a whole XLSX or ODS file (`format` "xlsx" or "ods") into the reduced
// workbook document: {title, sheets: [{id, name, cells}], activeSheetId,
// importedFormulaCount}. The archive is checked first; every failure is one
// message text and nothing partial is returned.
std::expected<nlohmann::json, std::string> import_workbook(std::span<const std::uint8_t> bytes,
                                                           std::string_view format,
                                                           std::string_view title);
// The same, counting the import's work in `budget`, which stays readable
// whatever the outcome.
std::expected<nlohmann::json, std::string> import_workbook(std::span<const std::uint8_t> bytes,
                                                           std::string_view format,
                                                           std::string_view title,
                                                           ImportBudget& budget);

// The same document as the JSON text import_workbook(...).value().dump() gives,
// written to `out` cell by cell so the document is never held whole. Every
// failure to read the file comes before anything is written; only a failure
// while writing (memory, the stream) leaves `out` with part of the text.
std::expected<void, std::string> write_imported_workbook(std::span<const std::uint8_t> bytes,
                                                         std::string_view format,
                                                         std::string_view title, std::ostream& out);

}  // namespace vemra::formats
