#pragma once

#include <expected>
#include <map>
#include <string>
#include <string_view>

#include "formats/import_budget.h"
#include "formats/imported_workbook.h"
#include "formats/xml_stream.h"

namespace vemra::formats {

// What the automatic styles of an ODS file's content tell of a cell's number:
// a date, a date with a time of day or a time, by the data style its cell
// style shows it with. A number the writer could not put as a date or a
// duration text exactly is a float with such a style, and a date whose day
// fraction is kept is shown as a day by its style.
class OdsCellStyleHints {
 public:
  // Every style kept counts against the budget as a table entry.
  explicit OdsCellStyleHints(ImportBudget& budget) : budget_(budget) {}

  // Each element of content.xml before its body; fails when the budget is spent.
  std::expected<void, std::string> on_start(const XmlName& name, const XmlAttributes& attributes);
  void on_end(const XmlName& name);

  // The hint of a cell of this cell style; none for a style that shows no
  // date or time, or that is unknown.
  FormatHint hint(std::string_view cell_style) const;

 private:
  std::expected<void, std::string> keep(std::map<std::string, FormatHint, std::less<>>& styles,
                                        std::string_view name, FormatHint hint);

  ImportBudget& budget_;
  // Date and time data styles by name; a cell style is kept only when its
  // data style, read before it as writers put them, is one of them.
  std::map<std::string, FormatHint, std::less<>> data_styles_;
  std::map<std::string, FormatHint, std::less<>> cell_styles_;
  // The date style being read, which a time part makes a date-time one.
  std::string open_date_style_;
};

}  // namespace vemra::formats
