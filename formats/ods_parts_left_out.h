#pragma once

#include <expected>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "formats/import_budget.h"
#include "formats/parts_left_out.h"
#include "formats/xml_stream.h"
#include "formats/zip_archive.h"

namespace vemra::formats {

// Finds what an ODS file holds beyond the values, formulas, names and date
// and time hints the import brings in: cell formatting, merges, sizes,
// drawings, comments, rules and the like from content.xml, then the page
// layouts of styles.xml, the view settings and the document's metadata.
class OdsPartsLeftOut {
 public:
  // Every style kept counts against the budget as a table entry.
  OdsPartsLeftOut(ImportBudget& budget, PartsLeftOut& found) : budget_(budget), found_(found) {}

  // Each element of content.xml, in order; fails when the budget is spent.
  std::expected<void, std::string> on_start(const XmlName& name, const XmlAttributes& attributes);
  void on_end(const XmlName& name);

  // Reads styles.xml, settings.xml and meta.xml where the file has them; a
  // part that does not read adds what was found before it went wrong.
  void read_other_parts(const ZipArchive& archive);

 private:
  std::expected<void, std::string> keep(std::map<std::string, FormatShows, std::less<>>& styles,
                                        const std::string& name, FormatShows shows);
  std::expected<void, std::string> keep(std::set<std::string, std::less<>>& styles,
                                        const std::string& name);
  FormatShows cell_style_shows(const XmlAttributes& attributes) const;
  std::expected<void, std::string> on_style_properties(const XmlName& name,
                                                       const XmlAttributes& attributes);
  void on_table_part(const XmlName& name, const XmlAttributes& attributes);
  void on_cell(const XmlName& name, const XmlAttributes& attributes);
  void add_if(bool holds, LeftOutPart part) {
    if (holds) found_.add(part);
  }
  FormatShows shown_by(std::string_view cell_style) const;

  ImportBudget& budget_;
  PartsLeftOut& found_;
  // Number styles that show more than a date or time (numbers, currencies,
  // percentages, dates with the month as text), and text styles.
  std::map<std::string, FormatShows, std::less<>> data_styles_;
  std::map<std::string, FormatShows, std::less<>> cell_styles_;
  // Column and row styles of a size other than this editor's; table styles
  // that hide their table.
  std::set<std::string, std::less<>> sized_styles_;
  std::set<std::string, std::less<>> hidden_tables_;
  // The style being read: its family and name, and the data style open.
  std::string open_family_, open_style_, open_data_style_;
  // Inside a frame: whether it holds an object, a text box or a picture.
  int frame_depth_ = 0;
  bool frame_object_ = false, frame_text_box_ = false, frame_image_ = false;
};

}  // namespace vemra::formats
