#pragma once

#include <expected>
#include <string>

#include <xlsxwriter.h>
#include <nlohmann/json.hpp>

namespace vemra::formats {

// Gives the workbook file the document's title, its property texts (author,
// subject, description, keywords, category) and its creation time, so other
// programs show them as this editor does.
std::expected<void, std::string> set_document_properties(lxw_workbook* workbook,
                                                         const nlohmann::json& document);

}  // namespace vemra::formats
