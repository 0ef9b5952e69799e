/*
 * Records which features of an XLSX file the import drops, adding each one to a PartsLeftOut that
 * the caller owns. The findings come from flags the workbook reader has already set, from small
 * parses of the properties and drawing parts, and from worksheet elements handed over one by one
 * while the sheet is read. The table of cell formats must be set before the first worksheet
 * element, because cells, rows and columns are judged by looking their format index up in it. No
 * method reports an error: a part that is missing or does not read just adds less.
 */
#include "formats/xlsx_parts_left_out.h"

#include <cmath>
#include <optional>
#include <string>

#include "formats/archive_xml.h"
#include "formats/number_text.h"
#include "formats/xlsx_parts.h"

namespace vemra::formats {
namespace {

// This editor's page margins, in inches.
constexpr double kSideMargin = 0.7;
// Used for both the top and the bottom margin.
constexpr double kEndMargin = 0.75;
// Allows for rounding in the file: 0.704 still counts as the side margin 0.7, while 0.71 is off by
// 0.01 and counts as another one.
constexpr double kMarginTolerance = 0.005;

// An absent margin counts as this editor's own, but one that is written and cannot be read counts
// as different.
bool other_margin(const XmlAttributes& attributes, std::string_view local, double expected) {
  const auto text = attributes.find(local);
  if (!text) return false;
  const auto inches = parse_decimal(*text);
  return !inches || std::abs(*inches - expected) > kMarginTolerance;
}

// A handler that only collects; its parse never fails for what it finds.
class CollectingHandler : public XmlHandler {
 public:
  // Empty defaults, so that a derived handler overrides only the events it needs.
  void on_end(const XmlName&) override {}
  void on_text(std::string_view) override {}
};

// What each drawing of a worksheet draws: shapes, text boxes, pictures, charts.
class DrawingHandler : public CollectingHandler {
 public:
  explicit DrawingHandler(PartsLeftOut& found) : found_(found) {}
  void on_start(const XmlName& name, const XmlAttributes& attributes) override {
    const std::string_view local = name.local;
    // Starting a shape clears the text box mark, so the answer for the previous shape cannot carry
    // over.
    if (local == "sp") in_shape_ = true, text_box_ = false;
    // The mark sits on a child element, so whether the shape is a text box is not yet known at its
    // start tag; on_end makes the choice.
    if (local == "cNvSpPr" && in_shape_) text_box_ = xml_attribute_true(attributes, "txBox");
    // Connectors, pictures and charts are known by their element name alone and are added at once.
    if (local == "cxnSp") found_.add(LeftOutPart::shapes);
    if (local == "pic") found_.add(LeftOutPart::pictures);
    if (local == "chart") found_.add(LeftOutPart::charts);
  }
  void on_end(const XmlName& name) override {
    if (name.local != "sp" || !in_shape_) return;
    found_.add(text_box_ ? LeftOutPart::textFrames : LeftOutPart::shapes);
    in_shape_ = false;
  }

 private:
  PartsLeftOut& found_;
  bool in_shape_ = false, text_box_ = false;
};

// The property texts this editor keeps beside a workbook.
class CorePropertiesHandler : public CollectingHandler {
 public:
  explicit CorePropertiesHandler(PartsLeftOut& found) : found_(found) {}
  void on_start(const XmlName& name, const XmlAttributes&) override {
    const std::string_view local = name.local;
    // Set anew at each start tag, so the text of an element not listed here, such as a title, is
    // not collected.
    property_ = local == "creator" || local == "subject" || local == "description" ||
                local == "keywords" || local == "category";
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

// Parses nothing: both flags were worked out when the workbook part was read.
void XlsxPartsLeftOut::add_workbook_parts(const XlsxWorkbookPart& workbook) {
  add_if(workbook.hides_sheets, LeftOutPart::hidden);
  add_if(workbook.protects_structure, LeftOutPart::protection);
}

void XlsxPartsLeftOut::read_core_properties(const ZipArchive& archive, std::string_view entry) {
  if (!archive.find_loosely(entry)) return;
  CorePropertiesHandler handler(found_);
  (void)parse_archive_xml(archive, entry, budget_, handler, "");
}

// Follows the sheet's relationships one level down. Comments, tables and pivot tables are known by
// the relationship type alone; only drawings are opened, since their type does not tell what they
// draw.
void XlsxPartsLeftOut::read_sheet_relations(const ZipArchive& archive,
                                            std::string_view sheet_entry) {
  const auto relationships =
      read_xlsx_relationships(archive, relationships_entry_of(sheet_entry), sheet_entry, budget_);
  if (!relationships) return;
  for (const auto& [id, relationship] : *relationships) {
    const std::string_view type = relationship.type;
    // Types are matched by their ending because the URI before it differs between the transitional
    // and strict forms of the format. The slash makes the whole last segment match.
    add_if(type.ends_with("/comments") || type.ends_with("/threadedComment"),
           LeftOutPart::comments);
    add_if(type.ends_with("/table"), LeftOutPart::tables);
    add_if(type.ends_with("/pivotTable"), LeftOutPart::pivotTables);
    // Each drawing gets a handler of its own, so a drawing that breaks off inside a shape leaves
    // no state for the next.
    if (type.ends_with("/drawing") && archive.find_loosely(relationship.target)) {
      DrawingHandler drawing(found_);
      (void)parse_archive_xml(archive, relationship.target, budget_, drawing, "");
    }
  }
}

// An index that is absent, unreadable or past the table shows nothing: with three formats "2"
// finds the last and "3" finds none.
FormatShows XlsxPartsLeftOut::shown_by(std::optional<std::string_view> format_index) const {
  const auto index = read_xlsx_uint(format_index);
  return index && *index < cell_formats_.size() ? cell_formats_[*index] : FormatShows::nothing;
}

// Elements are told apart by local name only, so those of extension namespaces, such as sparkline
// groups, are found as well.
void XlsxPartsLeftOut::on_sheet_element(const XmlName& name, const XmlAttributes& attributes) {
  const std::string_view local = name.local;
  if (local == "c") {
    // A cell without a type is a number, the format's default.
    const std::string_view type = attributes.find("t").value_or("n");
    const bool text = type == "s" || type == "str" || type == "inlineStr";
    // The kind of content is passed along because what a format shows can depend on whether the
    // cell holds text.
    add_if(shows_formatting(shown_by(attributes.find("s")), text), LeftOutPart::formatting);
  } else if (local == "row" || local == "col") {
    // A height or width alone does not count; the file must also mark it as custom.
    add_if(xml_attribute_true(attributes, local == "row" ? "customHeight" : "customWidth"),
           LeftOutPart::sizes);
    add_if(xml_attribute_true(attributes, "hidden"), LeftOutPart::hidden);
    add_if(read_xlsx_uint(attributes.find("outlineLevel")).value_or(0) > 0, LeftOutPart::outline);
    // A column's cells, or a row's when it says its format is its own.
    const auto format = local == "col"                                   ? attributes.find("style")
                        : xml_attribute_true(attributes, "customFormat") ? attributes.find("s")
                                                                         : std::nullopt;
    // There is no cell content to weigh here, so only a format that shows formatting by itself
    // counts.
    add_if(shown_by(format) == FormatShows::formatting, LeftOutPart::formatting);
  } else if (local == "mergeCell") {
    found_.add(LeftOutPart::merges);
  } else if (local == "sheetView") {
    // Grid lines are on by default, so an absent attribute must not count; only one that is
    // written and not true does.
    add_if(attributes.find("showGridLines").has_value() &&
               !xml_attribute_true(attributes, "showGridLines"),
           LeftOutPart::view);
  } else if (local == "pane") {
    // Matches "frozen" and "frozenSplit"; a pane that is merely split does not count.
    add_if(attributes.find("state").value_or("").starts_with("frozen"), LeftOutPart::view);
  } else if (local == "tabColor") {
    found_.add(LeftOutPart::view);
  } else if (local == "autoFilter") {
    found_.add(LeftOutPart::filters);
  } else if (local == "sheetProtection") {
    // The element can be present with protection switched off, so its attribute decides.
    add_if(xml_attribute_true(attributes, "sheet"), LeftOutPart::protection);
  } else if (local == "conditionalFormatting") {
    found_.add(LeftOutPart::conditionalFormats);
  } else if (local == "dataValidation") {
    found_.add(LeftOutPart::validation);
  } else if (local == "hyperlink") {
    found_.add(LeftOutPart::hyperlinks);
  } else if (local == "sparklineGroup") {
    found_.add(LeftOutPart::sparklines);
  } else if (local == "legacyDrawing") {
    // The drawing that holds a sheet's notes.
    found_.add(LeftOutPart::comments);
  } else if (local == "pageSetup") {
    // A missing or unreadable number takes the value it is compared with and so does not count: no
    // scale and "100" pass, "85" is reported.
    const bool other_paper = read_xlsx_uint(attributes.find("paperSize")).value_or(9) != 9;
    const bool other_scale = read_xlsx_uint(attributes.find("scale")).value_or(100) != 100;
    add_if(attributes.find("orientation") == "landscape" || other_paper || other_scale ||
               attributes.find("pageOrder") == "overThenDown",
           LeftOutPart::pageSetup);
  } else if (local == "pageSetUpPr") {
    add_if(xml_attribute_true(attributes, "fitToPage"), LeftOutPart::pageSetup);
  } else if (local == "pageMargins") {
    // One differing edge is enough; the header and footer margins are not looked at.
    add_if(other_margin(attributes, "left", kSideMargin) ||
               other_margin(attributes, "right", kSideMargin) ||
               other_margin(attributes, "top", kEndMargin) ||
               other_margin(attributes, "bottom", kEndMargin),
           LeftOutPart::pageSetup);
  } else if (local == "printOptions") {
    add_if(xml_attribute_true(attributes, "gridLines") ||
               xml_attribute_true(attributes, "headings") ||
               xml_attribute_true(attributes, "horizontalCentered") ||
               xml_attribute_true(attributes, "verticalCentered"),
           LeftOutPart::pageSetup);
  } else if (local == "oddHeader" || local == "oddFooter" || local == "evenHeader" ||
             local == "evenFooter" || local == "rowBreaks" || local == "colBreaks") {
    // The presence of the element is enough; its content is not examined.
    found_.add(LeftOutPart::pageSetup);
  }
}

}  // namespace vemra::formats
