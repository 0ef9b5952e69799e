#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "formats/result.h"
#include "formats/zip_archive.h"

namespace vemra::formats {

// The reduced workbook document of an XLSX archive: sheet names, typed values
// and formula texts, streamed sheet by sheet.
Result<nlohmann::json> import_xlsx_workbook(const ZipArchive& archive, std::string_view title);

}  // namespace vemra::formats
