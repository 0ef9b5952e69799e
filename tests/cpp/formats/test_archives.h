/*
 * Turns short pieces of XML into complete workbook files held as bytes. xlsx_entries and
 * ods_entries put the pieces into the parts of each format and return a list of part names and
 * contents, which make_zip packs. A test can change that list between the two steps, or call
 * xlsx_file or ods_file to do both at once. forge_declared_size works on the finished bytes. The
 * pieces go into the XML as they are, so the caller has to escape special characters.
 */
#pragma once

// Builds small XLSX and ODS archives in memory for the format tests.

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <zip.h>

namespace vemra::formats::testing {

using Bytes = std::vector<std::uint8_t>;
using Entries = std::vector<std::pair<std::string, std::string>>;

inline Bytes make_zip(const Entries& entries, bool compress = true) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_close gives up the archive's reference to the buffer. This extra one keeps the buffer
  // alive so it can be read afterwards, and zip_source_free releases it.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!archive) throw std::runtime_error("cannot create test archive");
  for (const auto& [name, data] : entries) {
    // libzip does not take ownership of an empty buffer, so none is made.
    void* copy = data.empty() ? nullptr : std::malloc(data.size());
    if (copy) std::memcpy(copy, data.data(), data.size());
    // The last argument hands the copy to libzip, which releases it with free, so it must come
    // from malloc and not from new.
    zip_source_t* source = zip_source_buffer(archive, copy, data.size(), 1);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                             compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 1);
  }
  // libzip reads the sources and writes the archive here, so the buffer has nothing to read before
  // this call.
  if (zip_close(archive) != 0) throw std::runtime_error("cannot write test archive");
  zip_source_open(buffer);
  // Seeking to the end gives the size. The position must then go back to the start, or the read
  // would find no bytes.
  zip_source_seek(buffer, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  Bytes bytes(static_cast<std::size_t>(size));
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

// Reads little-endian, as ZIP stores numbers: the bytes 50 4b 03 04 give 0x04034b50. The top byte
// is widened first because shifting it by 24 as an int could reach the sign bit. Indexing is
// unchecked, so at + 3 must lie inside the bytes.
inline std::uint32_t read_u32(const Bytes& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}
inline std::uint16_t read_u16(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
// Lowest byte first, the reverse of read_u32.
inline void write_u32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Makes the entry `name` declare `size` uncompressed bytes in both its local
// header and its central directory record, whatever it really holds.
inline void forge_declared_size(Bytes& bytes, const std::string& name, std::uint32_t size) {
  // Looks for header signatures at every offset instead of walking the records. The fixed part of
  // a central record is 46 bytes and that of a local header 30, so the bound keeps the fixed
  // fields of both inside the bytes. If no entry has the name, nothing changes.
  for (std::size_t at = 0; at + 46 < bytes.size(); ++at) {
    const std::uint32_t signature = read_u32(bytes, at);
    if (signature == 0x04034b50) {
      // In a local header the name length is at 26, the uncompressed size at 22 and the name at
      // 30.
      const std::uint16_t length = read_u16(bytes, at + 26);
      if (std::string(bytes.begin() + at + 30, bytes.begin() + at + 30 + length) == name) {
        write_u32(bytes, at + 22, size);
      }
    } else if (signature == 0x02014b50) {
      // The central record has the same fields at other offsets: name length at 28, uncompressed
      // size at 24, name at 46.
      const std::uint16_t length = read_u16(bytes, at + 28);
      if (std::string(bytes.begin() + at + 46, bytes.begin() + at + 46 + length) == name) {
        write_u32(bytes, at + 24, size);
      }
    }
  }
}

inline const char* kSheetNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline const char* kPackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";

// Filled as an aggregate, so a test can give the name and rows alone and the other fields stay
// empty. The name lands inside a double-quoted attribute.
struct XlsxSheet {
  std::string name{};
  std::string sheet_data{};      // the inside of <sheetData>
  std::string before_data = "";  // e.g. a <dimension> element
  std::string after_data = "";   // e.g. <mergeCells>
};

struct XlsxParts {
  std::vector<XlsxSheet> sheets{};
  std::string shared_strings{};  // the inside of <sst>, none when empty
  std::string styles{};          // the inside of <styleSheet>, none when empty
  std::string date1904{};        // workbookPr's date1904 as written, none when empty
  std::string defined_names{};   // the inside of <definedNames>, none when empty
  std::string metadata{};        // the inside of <metadata>, none when empty
};

// The content types part lists nothing; the parts are linked through the two .rels entries alone.
inline Entries xlsx_entries(const XlsxParts& parts) {
  Entries entries;
  entries.push_back({"[Content_Types].xml",
                     "<?xml version=\"1.0\"?><Types "
                     "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"});
  entries.push_back({"_rels/.rels", std::string("<?xml version=\"1.0\"?><Relationships xmlns=\"") +
                                        kPackageRelNs +
                                        "\"><Relationship Id=\"rId1\" "
                                        "Type=\"http://schemas.openxmlformats.org/officeDocument/"
                                        "2006/relationships/officeDocument\" "
                                        "Target=\"xl/workbook.xml\"/></Relationships>"});
  // The workbook and rels texts grow side by side, since each sheet needs an element in one and a
  // relationship with the same id in the other.
  std::string workbook = std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") + kSheetNs +
                         "\" xmlns:r=\"" + kRelNs + "\">";
  if (!parts.date1904.empty()) workbook += "<workbookPr date1904=\"" + parts.date1904 + "\"/>";
  workbook += "<sheets>";
  std::string rels =
      std::string("<?xml version=\"1.0\"?><Relationships xmlns=\"") + kPackageRelNs + "\">";
  const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  for (std::size_t i = 0; i < parts.sheets.size(); ++i) {
    // One number ties a sheet together: the second has sheetId 2, r:id rId2 and the part
    // xl/worksheets/sheet2.xml.
    const std::string n = std::to_string(i + 1);
    workbook += "<sheet name=\"" + parts.sheets[i].name + "\" sheetId=\"" + n + "\" r:id=\"rId" +
                n + "\"/>";
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + type +
            "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    entries.push_back({"xl/worksheets/sheet" + n + ".xml",
                       std::string("<?xml version=\"1.0\"?><worksheet xmlns=\"") + kSheetNs +
                           "\">" + parts.sheets[i].before_data + "<sheetData>" +
                           parts.sheets[i].sheet_data + "</sheetData>" +
                           parts.sheets[i].after_data + "</worksheet>"});
  }
  if (!parts.shared_strings.empty()) {
    // The optional parts use ids ending in a letter, which cannot clash with the numbered ids of
    // the sheets.
    rels += "<Relationship Id=\"rIdS\" Type=\"" + type +
            "sharedStrings\" Target=\"sharedStrings.xml\"/>";
    entries.push_back({"xl/sharedStrings.xml", std::string("<?xml version=\"1.0\"?><sst xmlns=\"") +
                                                   kSheetNs + "\">" + parts.shared_strings +
                                                   "</sst>"});
  }
  if (!parts.styles.empty()) {
    // This target starts with a slash and so counts from the package root, while the others are
    // relative to xl/. Both forms lead to a part under xl/.
    rels += "<Relationship Id=\"rIdT\" Type=\"" + type + "styles\" Target=\"/xl/styles.xml\"/>";
    entries.push_back({"xl/styles.xml", std::string("<?xml version=\"1.0\"?><styleSheet xmlns=\"") +
                                            kSheetNs + "\">" + parts.styles + "</styleSheet>"});
  }
  if (!parts.metadata.empty()) {
    rels +=
        "<Relationship Id=\"rIdM\" Type=\"" + type + "sheetMetadata\" Target=\"metadata.xml\"/>";
    entries.push_back(
        {"xl/metadata.xml", std::string("<?xml version=\"1.0\"?><metadata xmlns=\"") + kSheetNs +
                                "\" xmlns:xda=\"http://schemas.microsoft.com/office/spreadsheetml/"
                                "2017/dynamicarray\">" +
                                parts.metadata + "</metadata>"});
  }
  // The sheets element is closed this late because the optional parts above touch just rels and
  // entries. Defined names have to follow it.
  workbook += "</sheets>";
  if (!parts.defined_names.empty()) {
    workbook += "<definedNames>" + parts.defined_names + "</definedNames>";
  }
  entries.push_back({"xl/workbook.xml", workbook + "</workbook>"});
  entries.push_back({"xl/_rels/workbook.xml.rels", rels + "</Relationships>"});
  return entries;
}

inline Bytes xlsx_file(const XlsxParts& parts) {
  return make_zip(xlsx_entries(parts));
}

inline const char* kOdsMimetype = "application/vnd.oasis.opendocument.spreadsheet";

// An ODS archive whose <office:spreadsheet> holds `tables`, after
// <office:automatic-styles> holding `styles`.
inline Entries ods_entries(const std::string& tables, const std::string& prolog = "",
                           const std::string& styles = "") {
  // The prolog goes between the XML declaration and the root element, where a DOCTYPE may stand.
  // The root declares the prefixes that tables and styles can use, including the one in front of
  // "of:=" formulas.
  const std::string content =
      "<?xml version=\"1.0\"?>" + prolog +
      "<office:document-content "
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
      "xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
      "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\">" +
      (styles.empty() ? std::string()
                      : "<office:automatic-styles>" + styles + "</office:automatic-styles>") +
      "<office:body><office:spreadsheet>" + tables +
      "</office:spreadsheet></office:body></office:document-content>";
  // The mimetype entry is first in the list, and make_zip adds entries in list order.
  return {{"mimetype", kOdsMimetype},
          {"META-INF/manifest.xml",
           "<?xml version=\"1.0\"?><manifest:manifest "
           "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:"
           "manifest:1.0\"/>"},
          {"content.xml", content}};
}

inline Bytes ods_file(const std::string& tables, const std::string& prolog = "",
                      const std::string& styles = "") {
  return make_zip(ods_entries(tables, prolog, styles));
}

}  // namespace vemra::formats::testing
