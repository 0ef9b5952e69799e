/*
 * Patches a finished XLSX file in place by editing the XML text of its parts instead of parsing
 * and writing it anew. Each part is read whole, passed through a function that splices
 * replacements into it, and put back in the archive only if it changed. The workbook part comes
 * first, then the sheets with cells to rewrite. Nothing reaches the disk until the archive is
 * closed at the end, so an earlier failure leaves the file as it was. The searches match exact
 * spellings such as the cell start below, and so depend on how the writer lays out its tags.
 */
#include "formats/xlsx_written_parts.h"

#include <deque>
#include <memory>

#include "formats/xlsx_text.h"
#include "formats/zip_archive.h"

namespace vemra::formats {
namespace {

// The reference must be the first attribute after a single space for a cell to be found.
constexpr std::string_view kCellStart = "<c r=\"";
constexpr std::string_view kStringType = " t=\"str\"";
// The trailing space keeps this from matching the enclosing "<sheets>" element.
constexpr std::string_view kSheetStart = "<sheet ";
constexpr std::string_view kNameStart = " name=\"";
constexpr std::string_view kSheetsEnd = "</sheets>";
constexpr std::string_view kWorkbookPart = "xl/workbook.xml";

std::string_view type_attribute(ResultType type) {
  switch (type) {
    case ResultType::logical:
      return " t=\"b\"";
    case ResultType::error:
      return " t=\"e\"";
    case ResultType::text:
      break;
  }
  return kStringType;
}

std::expected<std::string, std::string> read_entry(zip_t* archive, zip_uint64_t index) {
  std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, index, 0));
  // The error is read from the archive here, as there is no file handle to ask; later read errors
  // come from the file.
  if (!file) return std::unexpected(std::string(zip_strerror(archive)));
  std::string text;
  std::string chunk(64 * 1024, '\0');
  for (;;) {
    const zip_int64_t count = zip_fread(file.get(), chunk.data(), chunk.size());
    if (count < 0) return std::unexpected(std::string(zip_file_strerror(file.get())));
    if (count == 0) return text;
    text.append(chunk.data(), static_cast<std::size_t>(count));
  }
}

// Copies a text in pieces: the stretches kept, with replacements between them.
class Splicer {
 public:
  explicit Splicer(std::string_view source) : source_(source) { out_.reserve(source.size()); }

  // Calls must go forward through the source without overlap: `from` may not lie before the end of
  // the previous replacement, or the unsigned difference wraps and the rest of the source is
  // copied. Equal `from` and `to` insert without dropping anything. `with` is copied at once and
  // need not outlive the call.
  void replace(std::size_t from, std::size_t to, std::string_view with) {
    out_.append(source_.substr(copied_, from - copied_)).append(with);
    copied_ = to;
  }

  // Adds the stretch after the last replacement and moves the result out, so it is called once, at
  // the end.
  std::string finish() {
    out_.append(source_.substr(copied_));
    return std::move(out_);
  }

 private:
  std::string_view source_;
  std::string out_;
  std::size_t copied_ = 0;
};

// The cell element opening at `cell`: where its start tag and its whole element end.
struct CellBounds {
  std::size_t tag_end, end;
};

std::optional<CellBounds> cell_bounds(std::string_view xml, std::size_t cell) {
  const std::size_t tag_end = xml.find('>', cell);
  if (tag_end == std::string_view::npos) return std::nullopt;
  // A self-closing cell has no content and ends just past its tag. For other cells `end` is where
  // "</c>" begins, so the closing tag is not part of the range searched for a value.
  if (xml[tag_end - 1] == '/') return CellBounds{tag_end, tag_end + 1};
  const std::size_t close = xml.find("</c>", tag_end);
  if (close == std::string_view::npos) return std::nullopt;
  return CellBounds{tag_end, close};
}

std::expected<void, std::string> replace_entry(zip_t* archive, zip_uint64_t index,
                                               const std::string& text) {
  // The final 0 tells libzip not to free the buffer. It keeps only the pointer, so `text` must
  // stay alive and unmoved until the archive is closed or discarded.
  zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
  if (!source) return std::unexpected(std::string(zip_strerror(archive)));
  if (zip_file_replace(archive, index, source, 0) < 0) {
    // The archive takes over the source only when the replacement succeeds; after a failure it
    // still belongs to this function.
    zip_source_free(source);
    return std::unexpected(std::string(zip_strerror(archive)));
  }
  return {};
}

}  // namespace

std::string rewrite_cells(std::string_view sheet_xml, const SheetRewrites& rewrites) {
  Splicer out(sheet_xml);
  for (std::size_t cell = sheet_xml.find(kCellStart); cell != std::string_view::npos;
       cell = sheet_xml.find(kCellStart, cell + 1)) {
    const std::size_t reference = cell + kCellStart.size();
    const std::size_t reference_end = sheet_xml.find('"', reference);
    const auto bounds = cell_bounds(sheet_xml, cell);
    // A tag or element without an end stops the search; the remaining XML is copied as it stands.
    if (reference_end == std::string_view::npos || !bounds) break;
    const auto found =
        rewrites.find(std::string(sheet_xml.substr(reference, reference_end - reference)));
    if (found == rewrites.end()) continue;
    const CellRewrite& rewrite = found->second;
    // The type is handled before the value because it stands earlier in the XML and the splicer
    // only moves forward. With type logical, <c r="A1" t="str"><v>1</v></c> becomes <c r="A1"
    // t="b"><v>1</v></c>.
    if (rewrite.type) {
      // The search is limited to the start tag, so the same characters in the content or in a
      // later cell cannot match.
      const std::size_t type = sheet_xml.substr(cell, bounds->tag_end - cell).find(kStringType);
      if (type != std::string_view::npos) {
        out.replace(cell + type, cell + type + kStringType.size(), type_attribute(*rewrite.type));
      } else {
        // A number has no type of its own: the type follows the reference.
        out.replace(reference_end + 1, reference_end + 1, type_attribute(*rewrite.type));
      }
    }
    if (rewrite.value) {
      const std::string_view inside =
          sheet_xml.substr(bounds->tag_end, bounds->end - bounds->tag_end);
      const std::size_t value = inside.find("<v>");
      const std::size_t value_end = inside.find("</v>");
      if (value != std::string_view::npos && value_end != std::string_view::npos) {
        // Offsets in `inside` count from tag_end, and 3 is the length of "<v>", so both tags stay
        // and only the text between them is replaced.
        out.replace(bounds->tag_end + value + 3, bounds->tag_end + value_end, *rewrite.value);
      }
    }
  }
  return out.finish();
}

std::string rewrite_workbook_part(std::string_view workbook_xml, std::string_view defined_names) {
  Splicer out(workbook_xml);
  // An escape sequence holds no character that XML escapes, so escaping the
  // attribute's XML text is escaping the name.
  std::size_t sheets_end = workbook_xml.find(kSheetsEnd);
  // A search that finds nothing gives npos, which is not below sheets_end even when that is npos
  // too, so the loop ends in both cases.
  for (std::size_t sheet = workbook_xml.find(kSheetStart); sheet < sheets_end;
       sheet = workbook_xml.find(kSheetStart, sheet + 1)) {
    const std::size_t name = workbook_xml.find(kNameStart, sheet);
    // A name found past the sheets belongs to another element and must not be touched.
    if (name == std::string_view::npos || name > sheets_end) break;
    const std::size_t start = name + kNameStart.size();
    const std::size_t end = workbook_xml.find('"', start);
    if (end == std::string_view::npos) break;
    const std::string_view text = workbook_xml.substr(start, end - start);
    if (const std::string escaped = escape_xlsx_text(text); escaped != text) {
      out.replace(start, end, escaped);
    }
  }
  if (!defined_names.empty() && sheets_end != std::string_view::npos) {
    sheets_end += kSheetsEnd.size();
    // This insertion lies behind all sheet names, which keeps the splicer's forward order.
    out.replace(sheets_end, sheets_end, defined_names);
  }
  return out.finish();
}

std::expected<void, std::string> rewrite_written_file(const std::filesystem::path& path,
                                                      const std::vector<SheetRewrites>& sheets,
                                                      std::string_view defined_names) {
  int error = 0;
  std::unique_ptr<zip_t, ZipArchiveCloser> archive(zip_open(path.c_str(), 0, &error));
  if (!archive) return std::unexpected("The XLSX file could not be opened again.");
  // The archive reads the new texts when it closes; a deque keeps them in place.
  std::deque<std::string> texts;
  // Finds a part, reads it, applies `change` and queues the result. `change` must return a new
  // string and leave its input alone, since the two are compared afterwards.
  const auto rewrite = [&](std::string_view name,
                           auto&& change) -> std::expected<void, std::string> {
    const zip_int64_t index = zip_name_locate(archive.get(), std::string(name).c_str(), 0);
    if (index < 0) return std::unexpected("The XLSX file is missing " + std::string(name) + ".");
    auto xml = read_entry(archive.get(), static_cast<zip_uint64_t>(index));
    if (!xml) return std::unexpected(xml.error());
    std::string changed = change(*xml);
    // An unchanged part is not replaced, so the archive can keep its stored entry.
    if (changed == *xml) return {};
    return replace_entry(archive.get(), static_cast<zip_uint64_t>(index),
                         texts.emplace_back(std::move(changed)));
  };
  if (auto written =
          rewrite(kWorkbookPart,
                  [&](std::string_view xml) { return rewrite_workbook_part(xml, defined_names); });
      !written) {
    return written;
  }
  for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
    // An empty map still counts as a sheet: the position in the vector gives the part number, so
    // index 2 is always sheet3.xml.
    if (sheets[sheet].empty()) continue;
    const std::string name = "xl/worksheets/sheet" + std::to_string(sheet + 1) + ".xml";
    if (auto written =
            rewrite(name, [&](std::string_view xml) { return rewrite_cells(xml, sheets[sheet]); });
        !written) {
      return written;
    }
  }
  // Closing writes the archive. If it fails, the handle is still open and the unique_ptr discards
  // it; if it succeeds, the handle is gone and must be released so that it is not freed twice.
  if (zip_close(archive.get()) < 0)
    return std::unexpected(std::string(zip_strerror(archive.get())));
  archive.release();  // closed
  return {};
}

}  // namespace vemra::formats
