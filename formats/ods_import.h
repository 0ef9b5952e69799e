#pragma once

#include <expected>
#include "formats/imported_workbook.h"
#include "formats/zip_archive.h"

namespace vemra::formats {

// The cells of an ODS archive, streamed from content.xml.
// Repeated rows and columns are only expanded where they carry content.
std::expected<ImportedWorkbook, std::string> import_ods_workbook(const ZipArchive& archive,
                                                                 ImportBudget& budget);

}  // namespace vemra::formats
