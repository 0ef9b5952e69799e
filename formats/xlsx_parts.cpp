/*
 * Reads the XLSX parts that surround the worksheets: relationships, the workbook part, shared
 * strings, styles and cell metadata. Each reader creates a streaming handler, lets
 * parse_archive_xml drive its start, text and end callbacks, and returns what the handler gathered
 * or the parse error. Handlers remember which element they are inside through flags or an
 * optional, because the same element name can mean different things in different sections. Styles
 * and cell metadata hold references between sections, so these are resolved only after parsing has
 * finished. Table entries are charged to the shared budget before they are stored.
 */
#include "formats/xlsx_parts.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

#include "formats/archive_xml.h"
#include "formats/ascii_case.h"
#include "formats/bounded_text.h"
#include "formats/sheet_names.h"
#include "formats/workbook_limits.h"
#include "formats/xlsx_number_format.h"
#include "formats/xlsx_text.h"
#include "formats/xml_stream.h"

namespace vemra::formats {

// The whole text must be an unsigned decimal number that fits 32 bits. "12" gives 12, while an
// empty text, "-1", "12a" and "4294967296" give nothing.
std::optional<std::uint32_t> read_xlsx_uint(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

namespace {

// Keeps the trailing slash so that a file name can be appended directly: "xl/workbook.xml" gives
// "xl/", and a part at the root gives an empty string.
std::string folder_of(std::string_view part) {
  const auto slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// Resolves a relationship target against the folder of its source part.
std::string resolve_target(std::string_view source_part, std::string_view target) {
  // A leading slash means the target starts at the archive root, so the source folder is left out.
  std::string joined = target.starts_with('/') ? std::string(target.substr(1))
                                               : folder_of(source_part) + std::string(target);
  std::vector<std::string> segments;
  std::size_t start = 0;
  // For source "xl/worksheets/sheet1.xml" and target "../media/a.png", the joined path is
  // "xl/worksheets/../media/a.png". The ".." removes "worksheets", leaving "xl/media/a.png". At
  // the last segment find returns npos, which min turns into the end of the text, and the next
  // start then ends the loop.
  while (start <= joined.size()) {
    const auto slash = std::min(joined.find('/', start), joined.size());
    const std::string segment = joined.substr(start, slash - start);
    if (segment == "..") {
      // A ".." with nothing left to remove is ignored, so a target cannot climb above the archive
      // root: "../../a.xml" from "xl/b.xml" becomes "a.xml".
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = slash + 1;
  }
  std::string resolved;
  for (const auto& segment : segments) {
    if (!resolved.empty()) resolved += '/';
    resolved += segment;
  }
  return resolved;
}

// A handler whose kept entries are counted against the budget, failing at
// the first one past it.
class TableHandler : public XmlHandler {
 public:
  explicit TableHandler(ImportBudget& budget) : budget_(budget) {}
  void on_end(const XmlName&) override {}
  void on_text(std::string_view) override {}

 protected:
  // Callers store an entry only when this returns true, so the charge comes before the memory is
  // used.
  bool keep_entry(std::uint64_t bytes) { return passed(budget_.keep_table_entry(bytes)); }
  bool take_text_work(std::uint64_t bytes) { return passed(budget_.take_text_work(bytes)); }

 private:
  // Held by reference, so the budget must outlive the handler.
  ImportBudget& budget_;
};

class RelationshipsHandler : public TableHandler {
 public:
  RelationshipsHandler(XlsxRelationships& out, std::string_view source, ImportBudget& budget)
      : TableHandler(budget), out_(out), source_(source) {}
  void on_start(const XmlName& name, const XmlAttributes& attributes) override {
    if (name.local != "Relationship") return;
    const auto id = attributes.find("Id");
    const auto target = attributes.find("Target");
    // An external target names something outside the archive and would be wrongly resolved as an
    // entry, so it is skipped along with incomplete relationships.
    if (!id || !target || attributes.find("TargetMode") == std::string_view("External")) return;
    // A relationship without a type is still kept and can be found by id, but
    // find_relationship_of_type will not match its empty type.
    const std::string_view type = attributes.find("Type").value_or("");
    if (!keep_entry(id->size() + type.size() + target->size())) return;
    // try_emplace keeps the first relationship when an Id is repeated.
    out_.try_emplace(std::string(*id),
                     XlsxRelationship{std::string(type), resolve_target(source_, *target)});
  }

 private:
  XlsxRelationships& out_;
  // Only a view: the text passed as source must stay alive until parsing ends.
  std::string_view source_;
};

// Sheets are complete at their start tag, but a defined name has its formula as element text. It
// therefore stays open in defined_name_ from start to end tag and is stored only at the end.
class WorkbookHandler : public TableHandler {
 public:
  WorkbookHandler(XlsxWorkbookPart& out, ImportBudget& budget) : TableHandler(budget), out_(out) {}
  void on_start(const XmlName& name, const XmlAttributes& attributes) override {
    if (name.local == "definedName") {
      defined_name_.emplace();
      defined_name_->name = decode_xlsx_escapes(attributes.find("name").value_or(""));
      // An absent or unreadable localSheetId leaves this empty, which makes the name global to the
      // workbook.
      defined_name_->local_sheet = read_xlsx_uint(attributes.find("localSheetId"));
      defined_name_->comment = attributes.find("comment").value_or("");
      name_text_.clear();
    } else if (name.local == "workbookPr") {
      out_.date1904 = xml_attribute_true(attributes, "date1904");
    } else if (name.local == "workbookProtection") {
      // Each flag is combined with its earlier value, so a repeated element can set it but not
      // clear it.
      out_.protects_structure = out_.protects_structure ||
                                xml_attribute_true(attributes, "lockStructure") ||
                                xml_attribute_true(attributes, "lockWindows");
    } else if (name.local == "sheet") {
      // Any state other than "visible" counts as hidden, and this looks at every listed sheet,
      // chart sheets included.
      out_.hides_sheets =
          out_.hides_sheets || attributes.find("state").value_or("visible") != "visible";
      // Checked before appending, so the list never grows past kMaxWorksheets, counting sheets
      // that hold no cells.
      if (out_.sheets.size() == kMaxWorksheets) {
        fail(std::string(kWorksheetCountMessage));
        return;
      }
      // r:id lives in the relationships namespace (transitional or strict URI).
      std::optional<std::string_view> id;
      for (const auto uri : {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                             "http://purl.oclc.org/ooxml/officeDocument/relationships"}) {
        // The first namespace that yields an id wins. Without one, the sheet is stored with an
        // empty id.
        if (!id) id = attributes.find("id", std::string_view(uri));
      }
      // Escapes are decoded first, so that the bound applies to the name as it will be shown.
      std::string sheet_name =
          bounded_sheet_name(decode_xlsx_escapes(attributes.find("name").value_or("")));
      if (!keep_entry(sheet_name.size() + id.value_or("").size())) return;
      out_.sheets.push_back({std::move(sheet_name), std::string(id.value_or(""))});
    }
  }

  void on_end(const XmlName& name) override {
    if (name.local != "definedName" || !defined_name_) return;
    XlsxDefinedName& defined = *defined_name_;
    defined.text = name_text_.take();
    // The sizes are added up before the move below, which may leave the strings empty.
    if (keep_entry(defined.name.size() + defined.text.size() + defined.comment.size())) {
      out_.defined_names.push_back(std::move(defined));
    }
    // Closing the name stops on_text from collecting text between elements.
    defined_name_.reset();
  }

  void on_text(std::string_view chars) override {
    if (defined_name_) name_text_.append(chars);
  }

 private:
  XlsxWorkbookPart& out_;
  std::optional<XlsxDefinedName> defined_name_;
  // Caps how much of a single formula is held while its element is being read.
  BoundedText name_text_{kMaxReadFormulaBytes};
};

// Cells refer to shared strings by position, so each item is passed on when it ends, even one
// without text. Skipping an item would shift all later indexes.
class SharedStringsHandler : public XmlHandler {
 public:
  explicit SharedStringsHandler(ImportedWorkbook& out) : out_(out) {}
  void on_start(const XmlName& name, const XmlAttributes&) override {
    // The flag is set first so that the collector also sees the start of the item itself.
    if (name.local == "si") in_item_ = true;
    if (in_item_) text_.start(name.local);
  }
  void on_end(const XmlName& name) override {
    if (!in_item_) return;
    // The collector must see the closing tag before its text is taken.
    text_.end(name.local);
    if (name.local == "si") {
      passed(out_.keep_shared_text(text_.take()));
      in_item_ = false;
    }
  }
  void on_text(std::string_view chars) override {
    if (in_item_) text_.text(chars);
  }

 private:
  ImportedWorkbook& out_;
  XlsxTextCollector text_;
  bool in_item_ = false;
};

// Whether a number format shows more than the import's hint of it: any
// format but General, text and the dates and times without a month or a
// day by name.
bool format_shows_more(std::uint32_t id, std::optional<std::string_view> code, FormatHint hint) {
  static constexpr std::uint32_t kNamedMonthFormats[] = {15, 16, 17};
  if (id == 0) return false;
  // No hint means the import carries nothing of the format, as with "0.00". The text format never
  // gets here, because number_format handles it first.
  if (hint == FormatHint::none) return true;
  if (!code) return std::ranges::find(kNamedMonthFormats, id) != std::end(kNamedMonthFormats);
  const std::string upper = ascii_upper_case(*code);
  // Three letters in a row spell out a name and more than three also match: "d mmm yyyy" shows
  // more than its hint, "dd/mm/yyyy" does not.
  return upper.find("MMM") != std::string::npos || upper.find("DDD") != std::string::npos;
}

// Gathers custom number formats and the cell formats that use them, then joins the two in
// formats(). Cells index the entries of cellXfs, so xf elements in other sections must not be
// counted, which is what in_cell_formats_ ensures.
class StylesHandler : public TableHandler {
 public:
  using TableHandler::TableHandler;
  void on_start(const XmlName& name, const XmlAttributes& attributes) override {
    if (name.local == "numFmt") {
      const auto id = read_xlsx_uint(attributes.find("numFmtId"));
      const std::string_view code = attributes.find("formatCode").value_or("");
      // Classified once here, however many cell formats share the code.
      if (id && keep_entry(code.size()) && take_text_work(code.size())) {
        // A later definition of the same id replaces the earlier one.
        custom_[*id] = number_format(*id, code);
      }
    } else if (name.local == "cellXfs") {
      in_cell_formats_ = true;
    } else if (name.local == "xf" && in_cell_formats_) {
      // Zero bytes still counts as one entry, which limits how many cell formats a file can list.
      if (keep_entry(0)) formats_.push_back(format_of(attributes));
    } else if (name.local == "alignment" && in_cell_formats_ && !formats_.empty() &&
               !attributes.empty()) {
      // An alignment is a child of the xf before it, so it applies to the last format added. One
      // without attributes changes nothing.
      formats_.back().looks = true;
    }
  }
  void on_end(const XmlName& name) override {
    if (name.local == "cellXfs") in_cell_formats_ = false;
  }

  // Call this after parsing. Both vectors get one element per cell format in file order, so one
  // style index works for either.
  XlsxCellFormats formats() const {
    XlsxCellFormats formats;
    formats.hints.reserve(formats_.size());
    formats.shows.reserve(formats_.size());
    for (const CellFormat& format : formats_) {
      // A code defined in the file takes precedence over the built-in meaning of the same id.
      const auto custom = custom_.find(format.number_format);
      const NumberFormat number = custom != custom_.end()
                                      ? custom->second
                                      : number_format(format.number_format, std::nullopt);
      formats.hints.push_back(number.hint);
      // A look of its own outranks the number format, so even a text format with a border reports
      // formatting. The hint is not affected.
      formats.shows.push_back(format.looks ? FormatShows::formatting : number.shows);
    }
    return formats;
  }

 private:
  static constexpr std::uint32_t kTextFormat = 49;
  struct NumberFormat {
    FormatHint hint = FormatHint::none;
    FormatShows shows = FormatShows::nothing;
  };
  struct CellFormat {
    std::uint32_t number_format = 0;
    // A font, fill, border or alignment of its own.
    bool looks = false;
  };

  static NumberFormat number_format(std::uint32_t id, std::optional<std::string_view> code) {
    const FormatHint hint = classify_number_format(id, code);
    // When the file defines a code, the code alone decides: id 49 with the code "0.00" is not
    // text, and any id with "@" is.
    if (code ? *code == "@" : id == kTextFormat) return {hint, FormatShows::textFormat};
    return {hint,
            format_shows_more(id, code, hint) ? FormatShows::formatting : FormatShows::nothing};
  }
  static CellFormat format_of(const XmlAttributes& attributes) {
    // Font 0 and fills 0 and 1 (none, and the grey pattern every file lists) are the defaults.
    const bool looks = read_xlsx_uint(attributes.find("fontId")).value_or(0) != 0 ||
                       read_xlsx_uint(attributes.find("fillId")).value_or(0) > 1 ||
                       read_xlsx_uint(attributes.find("borderId")).value_or(0) != 0;
    return {read_xlsx_uint(attributes.find("numFmtId")).value_or(0), looks};
  }

  std::map<std::uint32_t, NumberFormat> custom_;
  std::vector<CellFormat> formats_;
  bool in_cell_formats_ = false;
};

// The cell metadata that marks a formula as a dynamic array: a cell
// metadata block with a record of the type named XLDAPR, whose future
// metadata block says fDynamic.
class CellMetadataHandler : public TableHandler {
 public:
  using TableHandler::TableHandler;
  void on_start(const XmlName& name, const XmlAttributes& attributes) override {
    const std::string_view local = name.local;
    if (local == "metadataType") {
      // Types of other names are stored too, as false, because records refer to a type by its
      // position in this list.
      if (keep_entry(0)) type_is_dynamic_array_.push_back(attributes.find("name") == kType);
    } else if (local == "futureMetadata") {
      in_dynamic_array_blocks_ = attributes.find("name") == kType;
    } else if (local == "cellMetadata") {
      in_cell_blocks_ = true;
    } else if (local == "bk" && in_dynamic_array_blocks_) {
      // Starts as false and is switched by a dynamicArrayProperties element inside the block, so a
      // block without one still holds its place in the numbering.
      if (keep_entry(0)) dynamic_.push_back(false);
    } else if (local == "dynamicArrayProperties" && in_dynamic_array_blocks_ && !dynamic_.empty()) {
      dynamic_.back() = xml_attribute_true(attributes, "fDynamic");
    } else if (local == "bk" && in_cell_blocks_) {
      // Both sections use "bk" elements. The flags tell them apart: here one opens a cell metadata
      // block, whose records follow as "rc" children.
      if (keep_entry(0)) cell_blocks_.emplace_back();
    } else if (local == "rc" && in_cell_blocks_ && !cell_blocks_.empty()) {
      const auto type = read_xlsx_uint(attributes.find("t"));
      const auto value = read_xlsx_uint(attributes.find("v"));
      // A record with an unreadable number is dropped, but its block remains, so the positions of
      // later blocks do not move.
      if (type && value && keep_entry(0)) cell_blocks_.back().push_back({*type, *value});
    }
  }
  void on_end(const XmlName& name) override {
    if (name.local == "futureMetadata") in_dynamic_array_blocks_ = false;
    if (name.local == "cellMetadata") in_cell_blocks_ = false;
  }

  // Gives one flag per cell metadata block, in file order. With types {other, XLDAPR} and dynamic_
  // {true}, a record of type 2 and value 0 checks type index 1 and block 0, so its block is
  // dynamic. Numbers outside either list simply do not match, and one matching record is enough.
  std::vector<bool> dynamic_array_blocks() const {
    std::vector<bool> dynamic;
    for (const auto& records : cell_blocks_) {
      dynamic.push_back(std::ranges::any_of(records, [&](const Record& record) {
        return record.type >= 1 && record.type <= type_is_dynamic_array_.size() &&
               type_is_dynamic_array_[record.type - 1] && record.value < dynamic_.size() &&
               dynamic_[record.value];
      }));
    }
    return dynamic;
  }

 private:
  static constexpr std::string_view kType = "XLDAPR";
  // A metadata type, 1-based, and a block of that type's metadata, 0-based.
  struct Record {
    std::uint32_t type;
    std::uint32_t value;
  };
  std::vector<bool> type_is_dynamic_array_;
  std::vector<bool> dynamic_;
  std::vector<std::vector<Record>> cell_blocks_;
  bool in_dynamic_array_blocks_ = false, in_cell_blocks_ = false;
};

}  // namespace

// Relationships are stored in a "_rels" folder beside their part: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels", and "a.xml" at the root gives "_rels/a.xml.rels".
std::string relationships_entry_of(std::string_view part) {
  const auto slash = part.rfind('/');
  const std::string folder = folder_of(part);
  const std::string_view file = slash == std::string_view::npos ? part : part.substr(slash + 1);
  return folder + "_rels/" + std::string(file) + ".rels";
}

std::expected<XlsxRelationships, std::string> read_xlsx_relationships(const ZipArchive& archive,
                                                                      std::string_view entry,
                                                                      std::string_view source_part,
                                                                      ImportBudget& budget) {
  XlsxRelationships relationships;
  // A part without relationships has no such entry, so its absence gives an empty table and no
  // error.
  if (!archive.find_loosely(entry)) return relationships;
  RelationshipsHandler handler(relationships, source_part, budget);
  if (auto parsed = parse_archive_xml(archive, entry, budget, handler, ""); !parsed)
    return std::unexpected(parsed.error());
  return relationships;
}

// The result points into the given table and is valid only while that table lives. Null means no
// type matched.
const XlsxRelationship* find_relationship_of_type(const XlsxRelationships& relationships,
                                                  std::string_view type_suffix) {
  for (const auto& [id, relationship] : relationships) {
    const std::string_view type = relationship.type;
    // The suffix must be the whole last path segment, so "styles" matches ".../styles" but not
    // ".../mystyles". The strict size comparison guarantees a character before the suffix, which
    // keeps the index on the next line from wrapping below zero.
    if (type.size() > type_suffix.size() && type.ends_with(type_suffix) &&
        type[type.size() - type_suffix.size() - 1] == '/') {
      return &relationship;
    }
  }
  return nullptr;
}

std::expected<XlsxWorkbookPart, std::string> read_xlsx_workbook_part(const ZipArchive& archive,
                                                                     std::string_view entry,
                                                                     ImportBudget& budget) {
  XlsxWorkbookPart workbook;
  WorkbookHandler handler(workbook, budget);
  if (auto parsed =
          parse_archive_xml(archive, entry, budget, handler, "The XLSX file has no workbook part.");
      !parsed) {
    return std::unexpected(parsed.error());
  }
  return workbook;
}

// Strings go straight into the workbook as they are parsed, so a failure can leave some already
// added and the caller should then discard the workbook.
std::expected<void, std::string> read_xlsx_shared_strings(const ZipArchive& archive,
                                                          std::string_view entry,
                                                          ImportBudget& budget,
                                                          ImportedWorkbook& workbook) {
  SharedStringsHandler handler(workbook);
  return parse_archive_xml(archive, entry, budget, handler,
                           "The XLSX file is missing its shared strings.");
}

std::expected<XlsxCellFormats, std::string> read_xlsx_cell_formats(const ZipArchive& archive,
                                                                   std::string_view entry,
                                                                   ImportBudget& budget) {
  StylesHandler handler(budget);
  if (auto parsed = parse_archive_xml(archive, entry, budget, handler,
                                      "The XLSX file is missing its styles.");
      !parsed) {
    return std::unexpected(parsed.error());
  }
  // The formats are joined only now, so it does not matter whether a number format was defined
  // before or after the cell formats using it.
  return handler.formats();
}

std::expected<std::vector<bool>, std::string> read_xlsx_dynamic_array_metadata(
    const ZipArchive& archive, std::string_view entry, ImportBudget& budget) {
  // Without it every array formula is one of a fixed area.
  if (!archive.find_loosely(entry)) return std::vector<bool>{};
  CellMetadataHandler handler(budget);
  if (auto parsed = parse_archive_xml(archive, entry, budget, handler,
                                      "The XLSX file is missing its cell metadata.");
      !parsed) {
    return std::unexpected(parsed.error());
  }
  return handler.dynamic_array_blocks();
}

}  // namespace vemra::formats
