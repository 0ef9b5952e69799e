#pragma once

#include <expected>
#include "formats/imported_workbook.h"
#include "formats/zip_archive.h"

namespace vemra::formats {

// The cells of an XLSX archive: sheet names, typed values and formula texts,
// streamed sheet by sheet.
std::expected<ImportedWorkbook, std::string> import_xlsx_workbook(const ZipArchive& archive,
                                                                  ImportBudget& budget);

}  // namespace vemra::formats
