/*
 * Works out from the styles ahead of the spreadsheet body whether a cell style shows a date, a
 * time or both. Data styles are recorded first, a time part inside an open date style upgrades its
 * entry, and cell styles then copy the hint of the data style they name, which hint() looks up.
 */
#include "formats/ods_cell_style_hints.h"

#include "formats/odf_namespaces.h"

namespace vemra::formats {
namespace {

constexpr std::string_view kNumberNs = odf::kNumber;
constexpr std::string_view kStyleNs = odf::kStyle;

bool is_time_part(const XmlName& name) {
  return name.uri == kNumberNs && (name.local == "hours" || name.local == "minutes" ||
                                   name.local == "seconds" || name.local == "am-pm");
}

}  // namespace

std::expected<void, std::string> OdsCellStyleHints::keep(
    std::map<std::string, FormatHint, std::less<>>& styles, std::string_view name,
    FormatHint hint) {
  // try_emplace leaves an existing entry alone, so the assignment lets a repeated name take the
  // latest hint, and the budget is charged just once for it.
  const auto [entry, added] = styles.try_emplace(std::string(name), hint);
  entry->second = hint;
  return added ? budget_.keep_table_entry(name.size()) : std::expected<void, std::string>();
}

std::expected<void, std::string> OdsCellStyleHints::on_start(const XmlName& name,
                                                             const XmlAttributes& attributes) {
  const std::string_view style = attributes.find("name", kStyleNs).value_or("");
  if (name.is(kNumberNs, "date-style") || name.is(kNumberNs, "time-style")) {
    const bool date = name.local == "date-style";
    open_date_style_ = date ? std::string(style) : std::string();
    return keep(data_styles_, style, date ? FormatHint::date : FormatHint::time);
  }
  if (!open_date_style_.empty() && is_time_part(name)) {
    // A date-style holding an hours element goes from date to dateTime here; cell styles read
    // after it copy the upgraded hint.
    data_styles_[open_date_style_] = FormatHint::dateTime;
  } else if (name.is(kStyleNs, "style") && attributes.find("family", kStyleNs) == "table-cell") {
    const auto data_style = attributes.find("data-style-name", kStyleNs);
    const auto found = data_style ? data_styles_.find(*data_style) : data_styles_.end();
    if (found != data_styles_.end()) return keep(cell_styles_, style, found->second);
  }
  return {};
}

void OdsCellStyleHints::on_end(const XmlName& name) {
  if (name.is(kNumberNs, "date-style")) open_date_style_.clear();
}

FormatHint OdsCellStyleHints::hint(std::string_view cell_style) const {
  const auto found = cell_styles_.find(cell_style);
  return found == cell_styles_.end() ? FormatHint::none : found->second;
}

}  // namespace vemra::formats
