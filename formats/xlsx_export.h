#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "formats/result.h"

namespace vemra::formats {

// The XLSX file of a workbook document: every sheet's name and cells (values,
// formulas, and of the style the font and fill colours, bold, italic, wrap,
// font size and family and the number format).
Result<std::vector<std::uint8_t>> export_xlsx(const nlohmann::json& document);

}  // namespace vemra::formats
