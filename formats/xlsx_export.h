#pragma once

#include <cstdint>
#include <expected>
#include <vector>

#include <nlohmann/json.hpp>

namespace vemra::formats {

// The XLSX file of a workbook document: every sheet's name and cells (values,
// formulas, and of the style the font and fill colours, bold, italic, wrap,
// font size and family and the number format), and the defined names.
std::expected<std::vector<std::uint8_t>, std::string> export_xlsx(const nlohmann::json& document);

}  // namespace vemra::formats
