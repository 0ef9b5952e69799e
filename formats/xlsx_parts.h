#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/import_budget.h"
#include "formats/imported_workbook.h"
#include "formats/parts_left_out.h"
#include "formats/zip_archive.h"

namespace vemra::formats {

struct XlsxRelationship {
  std::string type;    // the relationship type URI
  std::string target;  // the target's entry name inside the archive
};
// Relationships of one part, by id.
using XlsxRelationships = std::map<std::string, XlsxRelationship, std::less<>>;

struct XlsxSheetEntry {
  std::string name;
  std::string relationship_id;
};

// A definedName of the workbook part as written: its text is a formula
// without "=", cut (and so still too long) when far longer than one may be.
struct XlsxDefinedName {
  std::string name;
  // The position in the workbook's sheet list (chart sheets included) of the
  // sheet it is local to.
  std::optional<std::uint32_t> local_sheet;
  std::string text;
  std::string comment;
};

struct XlsxWorkbookPart {
  bool date1904 = false;
  // A sheet hidden, and the structure or windows locked: parts the import leaves out.
  bool hides_sheets = false;
  bool protects_structure = false;
  std::vector<XlsxSheetEntry> sheets;
  std::vector<XlsxDefinedName> defined_names;
};

// The entry name of the relationships of `part` ("xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels").
std::string relationships_entry_of(std::string_view part);

// The relationships stored in `entry`; a missing entry has none.
std::expected<XlsxRelationships, std::string> read_xlsx_relationships(const ZipArchive& archive,
                                                                      std::string_view entry,
                                                                      std::string_view source_part,
                                                                      ImportBudget& budget);

// A whole number attribute of a part ("3"), or none when absent or not one.
std::optional<std::uint32_t> read_xlsx_uint(std::optional<std::string_view> text);

// The target of the first relationship whose type ends with `/type_suffix`.
const XlsxRelationship* find_relationship_of_type(const XlsxRelationships& relationships,
                                                  std::string_view type_suffix);

std::expected<XlsxWorkbookPart, std::string> read_xlsx_workbook_part(const ZipArchive& archive,
                                                                     std::string_view entry,
                                                                     ImportBudget& budget);
// Keeps each item of the shared strings in `workbook` as it is read.
std::expected<void, std::string> read_xlsx_shared_strings(const ZipArchive& archive,
                                                          std::string_view entry,
                                                          ImportBudget& budget,
                                                          ImportedWorkbook& workbook);
// Of each cell format (cellXfs), by index: its date, duration or no hint,
// and what it shows beyond that hint.
struct XlsxCellFormats {
  std::vector<FormatHint> hints;
  std::vector<FormatShows> shows;
};
std::expected<XlsxCellFormats, std::string> read_xlsx_cell_formats(const ZipArchive& archive,
                                                                   std::string_view entry,
                                                                   ImportBudget& budget);
// Whether each block of cell metadata marks a formula as a dynamic array
// formula (one whose result spills): a cell's "cm" n names block n - 1. A
// missing part has no blocks.
std::expected<std::vector<bool>, std::string> read_xlsx_dynamic_array_metadata(
    const ZipArchive& archive, std::string_view entry, ImportBudget& budget);

}  // namespace vemra::formats
