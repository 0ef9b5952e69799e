/*
 * Finds out, while a spreadsheet is streamed, which kinds of content the import will not carry
 * over. For content.xml, what a style shows is kept under its name, and the tables, columns, rows
 * and cells that follow are judged by looking that name up, so a style must be read before its
 * users. Frames are judged when the outermost one closes. A separate pass then hands three other
 * archive parts to small handlers of their own. All findings end as flags in one shared
 * PartsLeftOut, while newly kept style names are charged to the budget, which can end the reading
 * with an error.
 */
#include "formats/ods_parts_left_out.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "formats/archive_xml.h"
#include "formats/number_text.h"
#include "formats/odf_namespaces.h"

namespace vemra::formats {
namespace {

// This editor's sizes and page, in centimetres: a 96 px column, a 24 px row,
// an upright A4 page with margins of 0.7 in beside and 0.75 in above and below.
constexpr double kColumnWidth = 2.54;
// 24 px at 96 px to the inch: 24 * 2.54 / 96 = 0.635.
constexpr double kRowHeight = 0.635;
constexpr double kPageWidth = 21.0;
constexpr double kPageHeight = 29.7;
constexpr double kSideMargin = 0.7 * 2.54;
constexpr double kEndMargin = 0.75 * 2.54;
// Lengths are written to a few decimals in any unit.
constexpr double kLengthTolerance = 0.01;

// A length in centimetres, or none for one that does not read.
std::optional<double> centimetres(std::string_view text) {
  struct Unit {
    std::string_view name;
    double in_cm;
  };
  static constexpr Unit kUnits[] = {{"cm", 1},         {"mm", 0.1},      {"in", 2.54},
                                    {"pt", 2.54 / 72}, {"pc", 2.54 / 6}, {"px", 2.54 / 96}};
  for (const Unit& unit : kUnits) {
    // The suffix picks the unit, so "25.4mm" becomes 25.4 * 0.1 = 2.54. A number without a unit
    // matches no suffix and gives none.
    if (!text.ends_with(unit.name)) continue;
    const auto number = parse_decimal(text.substr(0, text.size() - unit.name.size()));
    if (number) return *number * unit.in_cm;
  }
  return std::nullopt;
}

// Whether the attribute holds a length other than `expected` centimetres.
bool other_length(const XmlAttributes& attributes, std::string_view local, std::string_view uri,
                  double expected) {
  const auto text = attributes.find(local, uri);
  // A missing attribute is no difference, since the file then states no length of its own.
  if (!text) return false;
  const auto length = centimetres(*text);
  // A length that does not read counts as different. Within the tolerance a side margin of
  // "1.78cm" passes for 1.778, while "2cm" is 0.222 away and counts.
  return !length || std::abs(*length - expected) > kLengthTolerance;
}

// Date and time styles are not among these because the import brings them in as hints; on_start
// handles text styles separately.
bool is_number_style(const XmlName& name) {
  return name.uri == odf::kNumber &&
         (name.local == "number-style" || name.local == "currency-style" ||
          name.local == "percentage-style" || name.local == "boolean-style");
}

// Frames, objects and images are not in this list: on_start gathers those and on_end weighs them
// together.
bool is_shape(const XmlName& name) {
  static constexpr std::string_view kShapes[] = {
      "rect",         "ellipse",         "circle", "polygon",   "polyline", "path",
      "custom-shape", "regular-polygon", "line",   "connector", "measure",  "caption"};
  if (name.uri != odf::kDraw) return false;
  for (const std::string_view shape : kShapes) {
    if (name.local == shape) return true;
  }
  return false;
}

// The text is compared as written, not parsed. A span of 1 or 0, or an empty one, merges nothing.
bool spans(const XmlAttributes& attributes, std::string_view local) {
  const auto text = attributes.find(local, odf::kTable);
  return text && *text != "1" && *text != "0" && !text->empty();
}

// The page layouts and the headers and footers of styles.xml: any other
// than this editor's page, and any header or footer with content.
class PageStylesHandler : public XmlHandler {
 public:
  explicit PageStylesHandler(PartsLeftOut& found) : found_(found) {}

  void on_start(const XmlName& name, const XmlAttributes& attributes) override {
    if (name.is(odf::kStyle, "page-layout-properties")) {
      if (differs(attributes)) found_.add(LeftOutPart::pageSetup);
    } else if (is_region(name)) {
      // A header or footer with display "false" leaves the depth at 0, so its text and fields are
      // ignored. A missing attribute counts as shown.
      if (attributes.find("display", odf::kStyle) != "false") ++region_depth_;
    } else if (region_depth_ > 0 && name.uri == odf::kText && !is_plain_text(name.local)) {
      // A field: the sheet's name, the page number, the date and the like.
      found_.add(LeftOutPart::pageSetup);
    }
  }
  void on_end(const XmlName& name) override {
    // The guard keeps the end of a hidden region, which was not counted at its start, from taking
    // the depth below 0.
    if (region_depth_ > 0 && is_region(name)) --region_depth_;
  }
  void on_text(std::string_view text) override {
    if (region_depth_ > 0 && text.find_first_not_of(" \t\r\n") != std::string_view::npos)
      found_.add(LeftOutPart::pageSetup);
  }

 private:
  static bool is_region(const XmlName& name) {
    static constexpr std::string_view kRegions[] = {"header", "header-left", "header-first",
                                                    "footer", "footer-left", "footer-first"};
    return name.uri == odf::kStyle && std::ranges::find(kRegions, name.local) != std::end(kRegions);
  }
  // These elements only carry or lay out characters; any other text element inside a region is
  // taken for a field.
  static bool is_plain_text(std::string_view local) {
    return local == "p" || local == "span" || local == "s" || local == "tab" ||
           local == "line-break";
  }
  // An absent attribute counts as this editor's own setting, so a layout differs only by what it
  // states. "100%" is the one scale-to that passes, while scale-to-X, scale-to-Y and
  // scale-to-pages count by being present at all. The print list is searched for a substring, so
  // "grid" or "headers" anywhere in it is enough.
  static bool differs(const XmlAttributes& attributes) {
    const auto print = attributes.find("print", odf::kStyle).value_or("");
    const auto scale = attributes.find("scale-to", odf::kStyle);
    return attributes.find("print-orientation", odf::kStyle) == "landscape" ||
           other_length(attributes, "page-width", odf::kFo, kPageWidth) ||
           other_length(attributes, "page-height", odf::kFo, kPageHeight) ||
           other_length(attributes, "margin-left", odf::kFo, kSideMargin) ||
           other_length(attributes, "margin-right", odf::kFo, kSideMargin) ||
           other_length(attributes, "margin-top", odf::kFo, kEndMargin) ||
           other_length(attributes, "margin-bottom", odf::kFo, kEndMargin) ||
           (scale && *scale != "100%") || attributes.find("scale-to-X", odf::kStyle) ||
           attributes.find("scale-to-Y", odf::kStyle) ||
           attributes.find("scale-to-pages", odf::kStyle) ||
           print.find("grid") != std::string_view::npos ||
           print.find("headers") != std::string_view::npos ||
           attributes.find("table-centering", odf::kStyle).value_or("none") != "none" ||
           attributes.find("print-page-order", odf::kStyle) == "ltr";
  }

  PartsLeftOut& found_;
  // Above 0 while inside a shown header or footer.
  int region_depth_ = 0;
};

// The view settings: gridlines switched off, or panes frozen.
class ViewSettingsHandler : public XmlHandler {
 public:
  explicit ViewSettingsHandler(PartsLeftOut& found) : found_(found) {}

  void on_start(const XmlName& name, const XmlAttributes& attributes) override {
    if (name.is(odf::kConfig, "config-item")) {
      item_ = std::string(attributes.find("name", odf::kConfig).value_or(""));
      value_.clear();
    }
  }
  // The value is judged at the item's end because its text may arrive in pieces. Clearing the name
  // afterwards stops the white space between items from being collected.
  void on_end(const XmlName& name) override {
    if (!name.is(odf::kConfig, "config-item")) return;
    const bool frozen =
        (item_ == "HorizontalSplitMode" || item_ == "VerticalSplitMode") && value_ == "2";
    if ((item_ == "ShowGrid" && value_ == "false") || frozen) found_.add(LeftOutPart::view);
    item_.clear();
  }
  void on_text(std::string_view text) override {
    // Only the short values of the items looked at are kept.
    if (!item_.empty() && value_.size() < 8) value_.append(text);
  }

 private:
  PartsLeftOut& found_;
  std::string item_, value_;
};

// The document's properties: its author, subject, description and keywords.
class MetadataHandler : public XmlHandler {
 public:
  explicit MetadataHandler(PartsLeftOut& found) : found_(found) {}

  void on_start(const XmlName& name, const XmlAttributes&) override {
    // Set afresh at every start, so the text of another element, such as a title after a keyword,
    // is not taken for a property looked at here.
    property_ =
        (name.uri == odf::kDublinCore &&
         (name.local == "creator" || name.local == "subject" || name.local == "description")) ||
        (name.uri == odf::kMeta && (name.local == "initial-creator" || name.local == "keyword"));
  }
  void on_end(const XmlName&) override { property_ = false; }
  void on_text(std::string_view text) override {
    if (property_) found_.add_property_text(text);
  }

 private:
  PartsLeftOut& found_;
  bool property_ = false;
};

}  // namespace

// The latest call wins: a style first kept as textFormat becomes formatting when its text
// properties follow. Only a new name is charged to the budget, so such an update costs nothing.
std::expected<void, std::string> OdsPartsLeftOut::keep(
    std::map<std::string, FormatShows, std::less<>>& styles, const std::string& name,
    FormatShows shows) {
  const auto [entry, added] = styles.try_emplace(name, shows);
  entry->second = shows;
  return added ? budget_.keep_table_entry(name.size()) : std::expected<void, std::string>();
}

// A name already in the set is not charged again, so several findings about one style cost one
// entry.
std::expected<void, std::string> OdsPartsLeftOut::keep(std::set<std::string, std::less<>>& styles,
                                                       const std::string& name) {
  return styles.insert(name).second ? budget_.keep_table_entry(name.size())
                                    : std::expected<void, std::string>();
}

// Sorts an element by where it stands. One that opens a data style or a style returns early, and
// the children of a named style go to on_style_properties instead of being weighed as table parts
// or drawings. An error means the budget refused a newly kept name.
std::expected<void, std::string> OdsPartsLeftOut::on_start(const XmlName& name,
                                                           const XmlAttributes& attributes) {
  if (name.uri == odf::kNumber && name.local.ends_with("-style")) {
    // The name is remembered for date and time styles too, although they are not kept here,
    // because a month element inside may still have to record it.
    open_data_style_ = std::string(attributes.find("name", odf::kStyle).value_or(""));
    if (is_number_style(name)) return keep(data_styles_, open_data_style_, FormatShows::formatting);
    return name.local == "text-style"
               ? keep(data_styles_, open_data_style_, FormatShows::textFormat)
               : std::expected<void, std::string>();
  }
  if (name.is(odf::kNumber, "month") && attributes.find("textual", odf::kNumber) == "true" &&
      !open_data_style_.empty()) {
    // A date showing its month by name shows more than a date.
    return keep(data_styles_, open_data_style_, FormatShows::formatting);
  }
  if (name.is(odf::kStyle, "style")) {
    open_family_ = std::string(attributes.find("family", odf::kStyle).value_or(""));
    open_style_ = std::string(attributes.find("name", odf::kStyle).value_or(""));
    // A cell style is kept at its start, since its parent and data style stand in its attributes.
    // Column, row and table styles show what they hold only in their child elements.
    return open_family_ == "table-cell"
               ? keep(cell_styles_, open_style_, cell_style_shows(attributes))
               : std::expected<void, std::string>();
  }
  // A style name that is set means this element lies inside that style; on_end clears it.
  if (!open_style_.empty()) return on_style_properties(name, attributes);
  on_table_part(name, attributes);
  add_if(is_shape(name), LeftOutPart::shapes);
  // The three flags gather over everything within the outermost frame, nested frames included, and
  // are read only when it closes.
  if (name.is(odf::kDraw, "frame") || frame_depth_ > 0) {
    if (name.is(odf::kDraw, "frame")) ++frame_depth_;
    frame_object_ =
        frame_object_ || name.is(odf::kDraw, "object") || name.is(odf::kDraw, "object-ole");
    frame_text_box_ = frame_text_box_ || name.is(odf::kDraw, "text-box");
    frame_image_ = frame_image_ || name.is(odf::kDraw, "image");
  }
  return {};
}

// Closes what on_start opened. A style name left set would send all later elements to
// on_style_properties, and no table part would be seen.
void OdsPartsLeftOut::on_end(const XmlName& name) {
  if (name.uri == odf::kNumber && name.local.ends_with("-style")) open_data_style_.clear();
  if (name.is(odf::kStyle, "style")) open_style_.clear(), open_family_.clear();
  // With a frame inside a frame the depth runs 1, 2, 1, 0, and the verdict falls once, at 0. An
  // object outranks a text box and a text box outranks an image, so a chart with its picture adds
  // charts but not pictures.
  if (name.is(odf::kDraw, "frame") && frame_depth_ > 0 && --frame_depth_ == 0) {
    // A chart is an object with its picture beside it; a text frame holds a text box.
    add_if(frame_object_, LeftOutPart::charts);
    add_if(!frame_object_ && frame_text_box_, LeftOutPart::textFrames);
    add_if(!frame_object_ && !frame_text_box_ && frame_image_, LeftOutPart::pictures);
    frame_object_ = frame_text_box_ = frame_image_ = false;
  }
}

// Judges a cell style by its attributes alone; its child elements may raise the result later. A
// parent other than "Default" settles it, otherwise the data style decides. That one must have
// been read already, and a name that was not kept, such as a plain date style's, shows nothing.
FormatShows OdsPartsLeftOut::cell_style_shows(const XmlAttributes& attributes) const {
  // A named style of the file brings its own look.
  const auto parent = attributes.find("parent-style-name", odf::kStyle).value_or("Default");
  if (parent != "Default" && !parent.empty()) return FormatShows::formatting;
  const auto data_style = attributes.find("data-style-name", odf::kStyle);
  const auto found = data_style ? data_styles_.find(*data_style) : data_styles_.end();
  return found == data_styles_.end() ? FormatShows::nothing : found->second;
}

// Needs open_family_ and open_style_ set: the family chooses which properties matter, and findings
// that concern the style's users are filed under its name.
std::expected<void, std::string> OdsPartsLeftOut::on_style_properties(
    const XmlName& name, const XmlAttributes& attributes) {
  if (name.uri != odf::kStyle) return {};
  const auto sized = [&](bool holds) {
    return holds ? keep(sized_styles_, open_style_) : std::expected<void, std::string>();
  };
  if (open_family_ == "table-cell") {
    // A condition of the style's own, as older files write conditional formats.
    add_if(name.local == "map", LeftOutPart::conditionalFormats);
    const bool look = name.local == "table-cell-properties" || name.local == "text-properties" ||
                      name.local == "paragraph-properties";
    // A properties element without attributes changes nothing. One with attributes raises the
    // style to formatting, replacing the textFormat its data style may have given it.
    return look && !attributes.empty() ? keep(cell_styles_, open_style_, FormatShows::formatting)
                                       : std::expected<void, std::string>();
  }
  if (open_family_ == "table-column" && name.local == "table-column-properties") {
    add_if(attributes.find("break-before", odf::kFo) == "page", LeftOutPart::pageSetup);
    return sized(other_length(attributes, "column-width", odf::kStyle, kColumnWidth));
  }
  if (open_family_ == "table-row" && name.local == "table-row-properties") {
    add_if(attributes.find("break-before", odf::kFo) == "page", LeftOutPart::pageSetup);
    // A row that fits its content has a height that follows from that content, so no height of it
    // counts as a size set by hand.
    const bool fitted = attributes.find("use-optimal-row-height", odf::kStyle) == "true";
    return sized(!fitted && other_length(attributes, "row-height", odf::kStyle, kRowHeight));
  }
  if (open_family_ == "table" && name.local == "table-properties") {
    add_if(attributes.find("tab-color").has_value(), LeftOutPart::view);
    // The style alone hides nothing. Its name is kept so that on_table_part can report a table
    // that uses it.
    if (attributes.find("display", odf::kTable) == "false")
      return keep(hidden_tables_, open_style_);
  }
  return {};
}

// Weighs one element of the document's body against the styles kept so far. It keeps no state
// between calls, so a repeated finding just sets the same flag again.
void OdsPartsLeftOut::on_table_part(const XmlName& name, const XmlAttributes& attributes) {
  if (name.is(odf::kOffice, "annotation")) found_.add(LeftOutPart::comments);
  if (name.is(odf::kText, "a")) found_.add(LeftOutPart::hyperlinks);
  if (name.uri == odf::kCalcExt) {
    add_if(name.local == "conditional-format", LeftOutPart::conditionalFormats);
    add_if(name.local == "sparkline-group", LeftOutPart::sparklines);
  }
  if (name.uri != odf::kTable) return;
  const auto style = attributes.find("style-name", odf::kTable).value_or("");
  const auto visibility = attributes.find("visibility", odf::kTable).value_or("visible");
  if (name.local == "table") {
    add_if(!attributes.find("print-ranges", odf::kTable).value_or("").empty(),
           LeftOutPart::pageSetup);
    add_if(attributes.find("protected", odf::kTable) == "true", LeftOutPart::protection);
    // A table can be hidden by its own visibility, by its own display attribute or through its
    // style, and one of them suffices.
    add_if(visibility == "collapse" || attributes.find("display", odf::kTable) == "false" ||
               hidden_tables_.contains(style),
           LeftOutPart::hidden);
  } else if (name.local == "table-column" || name.local == "table-row") {
    add_if(sized_styles_.contains(style), LeftOutPart::sizes);
    add_if(visibility == "collapse", LeftOutPart::hidden);
    add_if(visibility == "filter", LeftOutPart::filters);
    // Only formatting counts here. Whether a text format is lost depends on the value of a cell,
    // which a row or column does not have.
    if (const auto cells = attributes.find("default-cell-style-name", odf::kTable))
      add_if(shown_by(*cells) == FormatShows::formatting, LeftOutPart::formatting);
  } else if (name.local == "table-header-rows" || name.local == "table-header-columns") {
    found_.add(LeftOutPart::pageSetup);
  } else if (name.local == "table-row-group" || name.local == "table-column-group") {
    found_.add(LeftOutPart::outline);
  } else if (name.local == "table-cell" || name.local == "covered-table-cell") {
    on_cell(name, attributes);
  } else if (name.local == "content-validation") {
    found_.add(LeftOutPart::validation);
  } else if (name.local == "database-range") {
    add_if(attributes.find("display-filter-buttons", odf::kTable) == "true", LeftOutPart::filters);
  } else if (name.local == "filter") {
    found_.add(LeftOutPart::filters);
  } else if (name.local == "data-pilot-table") {
    found_.add(LeftOutPart::pivotTables);
  }
}

void OdsPartsLeftOut::on_cell(const XmlName& name, const XmlAttributes& attributes) {
  add_if(name.local == "covered-table-cell" || spans(attributes, "number-columns-spanned") ||
             spans(attributes, "number-rows-spanned"),
         LeftOutPart::merges);
  add_if(attributes.find("content-validation-name", odf::kTable).has_value(),
         LeftOutPart::validation);
  const auto style = attributes.find("style-name", odf::kTable);
  // A cell without a style of its own needs no lookup: the default style of its column or row was
  // weighed at that element.
  if (!style) return;
  // A text format on a string cell is not reported, while the same style on a number or on a cell
  // without a value is.
  const bool text = attributes.find("value-type", odf::kOffice) == "string";
  add_if(shows_formatting(shown_by(*style), text), LeftOutPart::formatting);
}

// A style that was not kept, because it is unknown or not a cell style, shows nothing.
FormatShows OdsPartsLeftOut::shown_by(std::string_view cell_style) const {
  const auto found = cell_styles_.find(cell_style);
  return found == cell_styles_.end() ? FormatShows::nothing : found->second;
}

// The handlers write to the same flags as the pass over content.xml and the parsing draws on the
// same budget. Each part's result is dropped, so a failure in one neither stops the next nor
// reaches the caller.
void OdsPartsLeftOut::read_other_parts(const ZipArchive& archive) {
  PageStylesHandler styles(found_);
  ViewSettingsHandler settings(found_);
  MetadataHandler metadata(found_);
  for (auto [part, handler] : {std::pair<std::string_view, XmlHandler*>{"styles.xml", &styles},
                               {"settings.xml", &settings},
                               {"meta.xml", &metadata}}) {
    if (!archive.find_loosely(part)) continue;
    // What a part that does not read has shown so far stands.
    (void)parse_archive_xml(archive, part, budget_, *handler, "");
  }
}

}  // namespace vemra::formats
