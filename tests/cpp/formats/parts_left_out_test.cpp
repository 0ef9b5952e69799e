// What an opened file holds that the import leaves out, named for the open
// notice: one small file per part, in both formats.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formats/workbook_import.h"
#include "test_archives.h"

namespace vemra::formats {
namespace {

using nlohmann::json;
using testing::Entries;

// A missing key is read as an empty list, so "nothing left out" and "no list written" pass alike.
// A failed import gives null instead, which equals no expected list, not even the empty one.
json left_out(const testing::Bytes& bytes, const char* format) {
  auto result = import_workbook(bytes, format, "Book");
  EXPECT_TRUE(result.has_value()) << (result.has_value() ? "" : result.error());
  if (!result.has_value()) return json();
  return result.value().value("importedPartsLeftOut", json::array());
}

// --- ODS ---

const std::string kValue = "<table:table-cell office:value-type=\"float\" office:value=\"1\"/>";

// Attributes are appended straight after the closing quote of the name, so they must begin with a
// space; the same goes for row and cell_style.
std::string one_table(const std::string& inside, const std::string& attributes = "") {
  return "<table:table table:name=\"S\"" + attributes + ">" + inside + "</table:table>";
}
std::string row(const std::string& cells, const std::string& attributes = "") {
  return "<table:table-row" + attributes + ">" + cells + "</table:table-row>";
}
// An empty "attributes" and an empty "inside" give a style that changes nothing. Cases fill in one
// or the other, depending on whether the point is a data style, a parent style or a text property.
std::string cell_style(const std::string& name, const std::string& attributes,
                       const std::string& inside = "") {
  return "<style:style style:name=\"" + name + "\" style:family=\"table-cell\"" + attributes + ">" +
         inside + "</style:style>";
}

// The four formats that cell styles refer to by name. "day" and "named" differ in the textual
// month, which decides between a plain date and one whose look is lost.
const std::string kDataStyles =
    "<number:date-style "
    "style:name=\"day\"><number:day/><number:text>.</number:text><number:month/></"
    "number:date-style>"
    "<number:date-style style:name=\"named\"><number:day/><number:month "
    "number:textual=\"true\"/></number:date-style>"
    "<number:text-style style:name=\"text\"><number:text-content/></number:text-style>"
    "<number:percentage-style "
    "style:name=\"percent\"><number:number/><number:text>%</number:text></number:percentage-style>";

// Cases are written by position, so a new field in the middle would shift the values of every
// case.
struct OdsCase {
  // Printed when the case fails, as the loop gives no other hint of which one it was.
  const char* what;
  std::string styles;  // automatic styles of content.xml
  std::string table;   // the spreadsheet's content
  // Added to the archive by ods_with after the content part; this is where styles.xml,
  // settings.xml and meta.xml come in.
  Entries more;        // other parts of the file
  // Compared as an array, so order counts. An empty list must be written json::array(), because {}
  // would make it null.
  json expected;
};

// Begins with a space so that it can follow another attribute directly. Both styles_xml and the
// content part need it, as the cases use fo: attributes in each.
const std::string kFo = " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\"";

// The fo: declaration comes last, right before the closing bracket; a prefix used in "inside" must
// be among those declared here or the part does not read as namespaced XML.
std::string styles_xml(const std::string& inside) {
  return "<?xml version=\"1.0\"?><office:document-styles "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"" +
         kFo + ">" + inside + "</office:document-styles>";
}
// This editor's page layout, with one attribute given another value.
std::string page(const std::string& changed = "", const std::string& value = "") {
  // The margins are those of the XLSX cases below: 0.7 inch at the sides and 0.75 at top and
  // bottom. With them the expected list is empty, so a change to the editor's own page has to be
  // carried over here.
  const std::vector<std::pair<std::string, std::string>> attributes = {
      {"fo:page-width", "21cm"},
      {"fo:page-height", "29.7cm"},
      {"style:print-orientation", "portrait"},
      {"fo:margin-left", "0.700in"},
      {"fo:margin-right", "0.700in"},
      {"fo:margin-top", "0.750in"},
      {"fo:margin-bottom", "0.750in"},
      {"style:print", "charts drawings objects zero-values"}};
  std::string written;
  // Without arguments no name equals "", so all the defaults are written. A misspelt name also
  // changes nothing, and such a case would then test the default page.
  for (const auto& [name, text] : attributes)
    written += " " + name + "=\"" + (name == changed ? value : text) + "\"";
  return styles_xml(
      "<office:automatic-styles><style:page-layout "
      "style:name=\"pm1\"><style:page-layout-properties" +
      written + "/></style:page-layout></office:automatic-styles>");
}
// The attributes go on the header element itself. That is how one case switches off a header that
// has text and expects nothing to be named.
std::string header(const std::string& attributes, const std::string& inside) {
  return styles_xml("<office:master-styles><style:master-page style:name=\"mp1\"><style:header" +
                    attributes + ">" + inside +
                    "</style:header></style:master-page></office:master-styles>");
}
// Writes a single view setting. The type says short even where the value is true or false, so the
// expected results rest on the name and the text of the value.
std::string settings(const std::string& name, const std::string& value) {
  return "<?xml version=\"1.0\"?><office:document-settings "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\"><office:settings><"
         "config:config-item-set "
         "config:name=\"ooo:view-settings\"><config:config-item config:name=\"" +
         name + "\" config:type=\"short\">" + value +
         "</config:config-item></config:config-item-set></office:settings></"
         "office:document-settings>";
}
// A generator alone is not reported, while an initial creator counts as a property of the
// document.
std::string meta(const std::string& inside) {
  return "<?xml version=\"1.0\"?><office:document-meta "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><office:meta>" +
         inside + "</office:meta></office:document-meta>";
}

// Turns a case into the bytes of an ODS file: the standard entries first, then the extra
// namespaces in the content part, then the case's other parts.
testing::Bytes ods_with(const OdsCase& given) {
  Entries entries = testing::ods_entries(given.table, "", given.styles);
  // The content part declares the namespaces the cases use besides the usual ones.
  auto& content = entries.back().second;
  // 25 is the length of the searched text with its trailing space, so the declarations land just
  // before the first attribute, and the space at their end separates them from it. The search has
  // to find the tag in the last entry, which therefore must be the content part.
  content.replace(
      content.find("<office:document-content ") + 25, 0,
      "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\"" +
          kFo + " ");
  // Comes after the edit above: a vector may move its elements when it grows, which would leave
  // the content reference dangling, and the content part would no longer be the last entry.
  entries.insert(entries.end(), given.more.begin(), given.more.end());
  return testing::make_zip(entries);
}

// Formatting is judged against what the imported cell still shows. The same text format is no loss
// on a string but is one on the number 7, and a date loses something when its month is spelled
// out. A parent style is enough to be named, although no style called Good is declared here.
TEST(PartsLeftOut, OdsNamesWhatTheFileHoldsBeyondValuesFormulasAndNames) {
  // Sizes go by value and not by presence: a column of 2.540cm, which is one inch, and a row at
  // its optimal height are not named, while 1.5in is. Likewise a left margin of 2cm differs from
  // 0.700in, or 1.778cm. A settings part that is not valid XML must leave the import successful
  // and add no name.
  const std::vector<OdsCase> cases = {
      {"values, a formula and a name",
       "",
       one_table(row(kValue + "<table:table-cell table:formula=\"of:=[.A1]*2\"/>")) +
           "<table:named-expressions><table:named-range table:name=\"R\" "
           "table:cell-range-address=\"$S.$A$1\" "
           "table:base-cell-address=\"$S.$A$1\"/></table:named-expressions>",
       {},
       json::array()},
      {"a bold cell",
       cell_style("ce1", "", "<style:text-properties fo:font-weight=\"bold\"/>"),
       one_table(row("<table:table-cell table:style-name=\"ce1\"/>")),
       {},
       {"formatting"}},
      {"a date shown as a day",
       kDataStyles + cell_style("ce1", " style:data-style-name=\"day\""),
       one_table(row("<table:table-cell table:style-name=\"ce1\" office:value-type=\"date\" "
                     "office:date-value=\"2024-01-02\"/>")),
       {},
       json::array()},
      {"a date showing its month by name",
       kDataStyles + cell_style("ce1", " style:data-style-name=\"named\""),
       one_table(row("<table:table-cell table:style-name=\"ce1\" office:value-type=\"date\" "
                     "office:date-value=\"2024-01-02\"/>")),
       {},
       {"formatting"}},
      {"a text format on a text",
       kDataStyles + cell_style("ce1", " style:data-style-name=\"text\""),
       one_table(row("<table:table-cell table:style-name=\"ce1\" "
                     "office:value-type=\"string\"><text:p>a</text:p></table:table-cell>")),
       {},
       json::array()},
      {"a text format on a number",
       kDataStyles + cell_style("ce1", " style:data-style-name=\"text\""),
       one_table(row("<table:table-cell table:style-name=\"ce1\" office:value-type=\"float\" "
                     "office:value=\"7\"/>")),
       {},
       {"formatting"}},
      {"a percentage",
       kDataStyles + cell_style("ce1", " style:data-style-name=\"percent\""),
       one_table(row("<table:table-cell table:style-name=\"ce1\" office:value-type=\"percentage\" "
                     "office:value=\"0.5\"/>")),
       {},
       {"formatting"}},
      {"a named style of the file",
       cell_style("ce1", " style:parent-style-name=\"Good\""),
       one_table(row("<table:table-cell table:style-name=\"ce1\"/>")),
       {},
       {"formatting"}},
      {"a merge",
       "",
       one_table(row(
           "<table:table-cell table:number-columns-spanned=\"2\"/><table:covered-table-cell/>")),
       {},
       {"merges"}},
      {"this editor's column width and a fitted row",
       "<style:style style:name=\"co1\" "
       "style:family=\"table-column\"><style:table-column-properties "
       "style:column-width=\"2.540cm\"/>"
       "</style:style><style:style style:name=\"ro1\" "
       "style:family=\"table-row\"><style:table-row-properties style:row-height=\"0.452cm\" "
       "style:use-optimal-row-height=\"true\"/></style:style>",
       one_table("<table:table-column table:style-name=\"co1\"/>" +
                 row(kValue, " table:style-name=\"ro1\"")),
       {},
       json::array()},
      {"a wider column",
       "<style:style style:name=\"co1\" "
       "style:family=\"table-column\"><style:table-column-properties style:column-width=\"1.5in\"/>"
       "</style:style>",
       one_table("<table:table-column table:style-name=\"co1\"/>" + row(kValue)),
       {},
       {"sizes"}},
      {"a hidden row and a filtered one",
       "",
       one_table(row(kValue, " table:visibility=\"collapse\"") +
                 row(kValue, " table:visibility=\"filter\"")),
       {},
       {"hidden", "filters"}},
      {"a hidden sheet",
       "<style:style style:name=\"ta1\" style:family=\"table\"><style:table-properties "
       "table:display=\"false\"/></style:style>",
       one_table(row(kValue), " table:style-name=\"ta1\""),
       {},
       {"hidden"}},
      {"a comment and a link",
       "",
       one_table(row("<table:table-cell office:value-type=\"string\"><text:p><text:a "
                     "xlink:href=\"https://example.org\" "
                     "xmlns:xlink=\"http://www.w3.org/1999/xlink\">site</text:a></"
                     "text:p><office:annotation><text:p>Check</text:p>"
                     "</office:annotation></table:table-cell>")),
       {},
       {"comments", "hyperlinks"}},
      {"a shape, a text frame, a picture and a chart",
       "",
       one_table(row("<table:table-cell><draw:rect/><draw:frame><draw:text-box><text:p>T</text:p></"
                     "draw:text-box></draw:frame>"
                     "<draw:frame><draw:image/></draw:frame><draw:frame><draw:object/><draw:image/"
                     "></draw:frame></table:table-cell>")),
       {},
       {"charts", "shapes", "pictures", "textFrames"}},
      {"sheet rules and groups",
       "",
       "<table:content-validations><table:content-validation "
       "table:name=\"val1\"/></table:content-validations>" +
           one_table("<table:table-row-group>" +
                         row("<table:table-cell table:content-validation-name=\"val1\"/>") +
                         "</"
                         "table:table-row-group><calcext:conditional-formats><calcext:conditional-"
                         "format/></calcext:conditional-formats>",
                     " table:protected=\"true\" table:print-ranges=\"$S.$A$1:.$B$2\"") +
           "<table:database-ranges><table:database-range table:name=\"f\" "
           "table:display-filter-buttons=\"true\"/></table:database-ranges>",
       {},
       {"filters", "outline", "conditionalFormats", "validation", "pageSetup", "protection"}},
      {"this editor's page", "", one_table(row(kValue)), {{"styles.xml", page()}}, json::array()},
      {"a page across",
       "",
       one_table(row(kValue)),
       {{"styles.xml", page("style:print-orientation", "landscape")}},
       {"pageSetup"}},
      {"wider margins",
       "",
       one_table(row(kValue)),
       {{"styles.xml", page("fo:margin-left", "2cm")}},
       {"pageSetup"}},
      {"printed gridlines",
       "",
       one_table(row(kValue)),
       {{"styles.xml", page("style:print", "grid charts")}},
       {"pageSetup"}},
      {"a header with the sheet's name",
       "",
       one_table(row(kValue)),
       {{"styles.xml", header("", "<text:p><text:sheet-name/></text:p>")}},
       {"pageSetup"}},
      {"a header switched off",
       "",
       one_table(row(kValue)),
       {{"styles.xml", header(" style:display=\"false\"", "<text:p>Top</text:p>")}},
       json::array()},
      {"gridlines shown, panes not frozen",
       "",
       one_table(row(kValue)),
       {{"settings.xml", settings("ShowGrid", "true")},
        {"meta.xml", meta("<meta:generator>G</meta:generator>")}},
       json::array()},
      {"gridlines off",
       "",
       one_table(row(kValue)),
       {{"settings.xml", settings("ShowGrid", "false")}},
       {"view"}},
      {"frozen rows",
       "",
       one_table(row(kValue)),
       {{"settings.xml", settings("VerticalSplitMode", "2")}},
       {"view"}},
      {"an author",
       "",
       one_table(row(kValue)),
       {{"meta.xml", meta("<meta:initial-creator>Ana</meta:initial-creator>")}},
       {"properties"}},
      {"a settings part that does not read",
       "",
       one_table(row(kValue)),
       {{"settings.xml", "<broken"}},
       json::array()},
  };
  // The lists follow a fixed order and not the order in the file: charts comes first although its
  // frame is drawn last, and filters precedes validation although the validations are written
  // first. A name appears once however many things stand behind it.
  for (const OdsCase& given : cases)
    EXPECT_EQ(left_out(ods_with(given), "ods"), given.expected) << given.what;
}

// --- XLSX ---

const std::string kStyles =
    "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"dddd, mmmm d, yyyy\"/><numFmt "
    "numFmtId=\"165\" formatCode=\"@\"/></numFmts>"
    "<fonts count=\"2\"><font/><font><b/></font></fonts><fills "
    "count=\"3\"><fill/><fill/><fill/></fills>"
    "<cellXfs count=\"9\"><xf numFmtId=\"0\"/><xf numFmtId=\"0\" fontId=\"1\"/><xf "
    "numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
    "<xf numFmtId=\"49\"/><xf numFmtId=\"10\"/><xf numFmtId=\"0\" fillId=\"2\"/><xf "
    "numFmtId=\"0\"><alignment wrapText=\"1\"/></xf><xf numFmtId=\"165\"/></cellXfs>";

// The XLSX counterpart of OdsCase. All cases share the styles above, and a cell picks one through
// its s attribute.
struct XlsxCase {
  const char* what;
  // Complete row elements, which go inside the sheet's data.
  std::string sheet_data;
  // Elements that belong behind the data, such as merges, margins and sheet rules.
  std::string after_data;
  // The same names in the same order as for ODS, so both formats can feed one notice.
  json expected;
};

TEST(PartsLeftOut, XlsxNamesWhatTheFileHoldsBeyondValuesFormulasAndNames) {
  // A cell without a style, so that a case using it reports nothing on its account.
  const std::string number = "<c r=\"A1\"><v>1</v></c>";
  // The values that count as the editor's own and stay unnamed. The "wider margins" case moves the
  // left one from 0.7 to 1 and gets pageSetup.
  const std::string margins =
      "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
      "footer=\"0.3\"/>";
  // The s values are zero-based positions in cellXfs: 1 is the bold font, 2 a plain date, 3 the
  // date with names, 4 and 8 text, 5 the percentage, 6 the fill and 7 wrapped text. New formats
  // must be appended at the end, or the existing cases would point at other ones. Cells with only
  // a style and no value, as with 6 and 7, still count as formatting.
  const std::vector<XlsxCase> cases = {
      {"a number, a date and this editor's margins",
       "<row r=\"1\">" + number + "<c r=\"B1\" s=\"2\"><v>45000</v></c></row>", margins,
       json::array()},
      {"a bold cell", "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>1</v></c></row>", "", {"formatting"}},
      {"a date showing its day and month by name",
       "<row r=\"1\"><c r=\"A1\" s=\"3\"><v>45000</v></c></row>",
       "",
       {"formatting"}},
      {"a text format on a text",
       "<row r=\"1\"><c r=\"A1\" s=\"4\" t=\"inlineStr\"><is><t>a</t></is></c></row>", "",
       json::array()},
      {"a text format on a number",
       "<row r=\"1\"><c r=\"A1\" s=\"4\"><v>7</v></c></row>",
       "",
       {"formatting"}},
      {"a text format of its own code on a text",
       "<row r=\"1\"><c r=\"A1\" s=\"8\" t=\"inlineStr\"><is><t>a</t></is></c></row>", "",
       json::array()},
      {"a text format of its own code on a number",
       "<row r=\"1\"><c r=\"A1\" s=\"8\"><v>7</v></c></row>",
       "",
       {"formatting"}},
      {"a percentage", "<row r=\"1\"><c r=\"A1\" s=\"5\"><v>0.5</v></c></row>", "", {"formatting"}},
      {"a fill on an empty cell", "<row r=\"1\"><c r=\"A1\" s=\"6\"/></row>", "", {"formatting"}},
      {"wrapped text", "<row r=\"1\"><c r=\"A1\" s=\"7\"/></row>", "", {"formatting"}},
      {"a merge and a hidden, grouped, taller row",
       "<row r=\"1\" hidden=\"1\" outlineLevel=\"1\" customHeight=\"1\" ht=\"30\">" + number +
           "</row>",
       "<mergeCells><mergeCell ref=\"A1:B1\"/></mergeCells>",
       {"merges", "sizes", "hidden", "outline"}},
      {"sheet rules, a link and a page across",
       "<row r=\"1\">" + number + "</row>",
       "<sheetProtection sheet=\"1\"/><autoFilter ref=\"A1:A2\"/><conditionalFormatting "
       "sqref=\"A1\"/><dataValidations><dataValidation/>"
       "</dataValidations><hyperlinks><hyperlink ref=\"A1\"/></hyperlinks><pageSetup "
       "orientation=\"landscape\"/>",
       {"filters", "conditionalFormats", "validation", "hyperlinks", "pageSetup", "protection"}},
      {"wider margins",
       "<row r=\"1\">" + number + "</row>",
       "<pageMargins left=\"1\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\"/>",
       {"pageSetup"}},
  };
  for (const XlsxCase& given : cases) {
    // A fresh file for each case, so what one case adds cannot show up in the next.
    testing::XlsxParts parts{
        .sheets = {{.name = "S", .sheet_data = given.sheet_data, .after_data = given.after_data}},
        .styles = kStyles};
    // In the merge case a single row element accounts for three names: customHeight for sizes,
    // hidden for hidden and outlineLevel for outline.
    EXPECT_EQ(left_out(testing::xlsx_file(parts), "xlsx"), given.expected) << given.what;
  }
  // The view: gridlines off and a frozen row.
  testing::XlsxParts view{
      .sheets = {
          {.name = "S",
           .sheet_data = "<row r=\"1\">" + number + "</row>",
           .before_data =
               "<sheetViews><sheetView showGridLines=\"0\"><pane ySplit=\"1\" state=\"frozen\"/>"
               "</sheetView></sheetViews>"}}};
  // Gridlines and the frozen pane are both covered by the one name view. The sheet views go in
  // before_data because the format places them ahead of the rows.
  EXPECT_EQ(left_out(testing::xlsx_file(view), "xlsx"), json({"view"}));
}

// Follows the links of a package: the sheet's relationships lead to the drawing and the comments,
// and the package's own relationships lead to the document properties.
TEST(PartsLeftOut, XlsxNamesWhatItsDrawingsDrawItsCommentsAndItsProperties) {
  // Starts from the separate entries and not from a finished file, because parts have to be added
  // and one has to be edited before zipping.
  Entries entries = testing::xlsx_entries(
      {.sheets = {{.name = "S", .sheet_data = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"}}});
  // The common start of the relationship types; the last word, drawing or comments, is added at
  // each use.
  const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  // Left open on purpose: whoever uses it adds the relationships and the closing tag.
  const std::string relationships = std::string("<?xml version=\"1.0\"?><Relationships xmlns=\"") +
                                    testing::kPackageRelNs + "\">";
  // Targets are relative to the folder of the sheet, so ../drawings/drawing1.xml means
  // xl/drawings/drawing1.xml, the name used for the entry below. No comments part is added here,
  // so the relationship alone has to be enough for comments to be named.
  entries.push_back({"xl/worksheets/_rels/sheet1.xml.rels",
                     relationships + "<Relationship Id=\"d\" Type=\"" + type +
                         "drawing\" Target=\"../drawings/drawing1.xml\"/>" +
                         "<Relationship Id=\"c\" Type=\"" + type +
                         "comments\" Target=\"../comments1.xml\"/></Relationships>"});
  // Two anchors: a shape flagged txBox, which must count as a text frame and not as a shape, and a
  // graphic frame with a chart.
  entries.push_back(
      {"xl/drawings/drawing1.xml",
       "<?xml version=\"1.0\"?><xdr:wsDr "
       "xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
       "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/"
       "chart\"><xdr:twoCellAnchor><xdr:sp><xdr:nvSpPr>"
       "<xdr:cNvSpPr "
       "txBox=\"1\"/></xdr:nvSpPr></xdr:sp></"
       "xdr:twoCellAnchor><xdr:twoCellAnchor><xdr:graphicFrame>"
       "<c:chart/></xdr:graphicFrame></xdr:twoCellAnchor></xdr:wsDr>"});
  for (auto& [name, text] : entries) {
    // The package relationships are already among the entries, so the new one is inserted into
    // that text; a second entry of the same name would leave two competing parts in the archive.
    if (name == "_rels/.rels") {
      // Inserted ahead of the closing tag. Were the tag not found, replace would throw
      // out_of_range and the test would fail.
      text.replace(text.find("</Relationships>"), 0,
                   "<Relationship Id=\"p\" "
                   "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
                   "core-properties\" "
                   "Target=\"docProps/core.xml\"/>");
    }
  }
  // The path must match the target given in the relationship above. Title and creator together
  // still give the one name properties.
  entries.push_back({"docProps/core.xml",
                     "<?xml version=\"1.0\"?><cp:coreProperties "
                     "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/"
                     "core-properties\" "
                     "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>T</"
                     "dc:title><dc:creator>Ana</dc:creator>"
                     "</cp:coreProperties>"});
  // The text box comes first in the drawing, yet charts leads the list, in keeping with the fixed
  // order; shapes must be absent.
  EXPECT_EQ(left_out(testing::make_zip(entries), "xlsx"),
            json({"charts", "textFrames", "comments", "properties"}));
}

}  // namespace
}  // namespace vemra::formats
