#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "formats/imported_workbook.h"
#include "formats/xlsx_parts_left_out.h"
#include "formats/zip_archive.h"

namespace vemra::formats {

// What every worksheet of one XLSX file shares.
struct XlsxSheetContext {
  const std::vector<std::string>& shared_strings;
  const std::vector<FormatHint>& cell_format_hints;
  // Whether each block of cell metadata marks a dynamic array formula.
  const std::vector<bool>& dynamic_arrays;
  // Told of every element, to find what the file holds beyond the cells.
  XlsxPartsLeftOut& parts_left_out;
  bool date1904 = false;
};

// Streams the worksheet part `entry` into the current sheet of `workbook`,
// cell by cell, failing at the first cell the workbook refuses.
std::expected<void, std::string> read_xlsx_worksheet(const ZipArchive& archive,
                                                     std::string_view entry,
                                                     const XlsxSheetContext& context,
                                                     ImportBudget& budget,
                                                     ImportedWorkbook& workbook);

}  // namespace vemra::formats
