#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "formats/result.h"
#include "formats/zip_archive.h"

namespace vemra::formats {

// The reduced workbook document of an ODS archive, streamed from content.xml.
// Repeated rows and columns are only expanded where they carry content.
Result<nlohmann::json> import_ods_workbook(const ZipArchive& archive, std::string_view title);

}  // namespace vemra::formats
