#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/import_budget.h"
#include "formats/parts_left_out.h"
#include "formats/xlsx_parts.h"
#include "formats/xml_stream.h"
#include "formats/zip_archive.h"

namespace vemra::formats {

// Finds what an XLSX file holds beyond the values, formulas, names and date
// and time hints the import brings in: cell formatting by the cell formats
// of its styles, the sheet features of each worksheet as it is read, what
// each worksheet's drawings draw, its comments, tables and pivot tables,
// hidden sheets, protection and the document's properties. A part that does
// not read adds what was found before it went wrong.
class XlsxPartsLeftOut {
 public:
  XlsxPartsLeftOut(ImportBudget& budget, PartsLeftOut& found) : budget_(budget), found_(found) {}

  // What each cell format of the styles part shows, by index.
  void set_cell_formats(std::vector<FormatShows> formats) { cell_formats_ = std::move(formats); }
  // The workbook part's hidden sheets and protection.
  void add_workbook_parts(const XlsxWorkbookPart& workbook);
  // The document's author, subject, description, keywords and category.
  void read_core_properties(const ZipArchive& archive, std::string_view entry);
  // The parts related to a worksheet: drawings, comments, tables, pivot tables.
  void read_sheet_relations(const ZipArchive& archive, std::string_view sheet_entry);

  // Each element of a worksheet part, in order.
  void on_sheet_element(const XmlName& name, const XmlAttributes& attributes);

 private:
  FormatShows shown_by(std::optional<std::string_view> format_index) const;
  void add_if(bool holds, LeftOutPart part) {
    if (holds) found_.add(part);
  }

  ImportBudget& budget_;
  PartsLeftOut& found_;
  std::vector<FormatShows> cell_formats_;
};

}  // namespace vemra::formats
