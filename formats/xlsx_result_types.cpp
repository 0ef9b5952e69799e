/*
 * Changes the type attribute of chosen formula cells in an XLSX file that is already written. One
 * overload opens the archive, reads each listed sheet whole into memory, passes it through the
 * overload that edits the text, and puts the result back under the same entry. libzip writes
 * replacements only when the archive is closed, so the new texts must live until then.
 */
#include "formats/xlsx_result_types.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "formats/zip_archive.h"

namespace vemra::formats {
namespace {

// Matched byte for byte, so a cell is found only when its reference is its first attribute and
// stands in double quotes.
constexpr std::string_view kCellStart = "<c r=\"";
constexpr std::string_view kStringType = " t=\"str\"";

// Keeps the leading space of kStringType, so one attribute replaces the other whole.
std::string_view type_attribute(ResultType type) {
  return type == ResultType::logical ? " t=\"b\"" : " t=\"e\"";
}

// Reads chunk by chunk until libzip returns 0, so the size need not be known beforehand.
std::expected<std::string, std::string> read_entry(zip_t* archive, zip_uint64_t index) {
  std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, index, 0));
  if (!file) return std::unexpected(std::string(zip_strerror(archive)));
  std::string text;
  std::string chunk(64 * 1024, '\0');
  for (;;) {
    const zip_int64_t count = zip_fread(file.get(), chunk.data(), chunk.size());
    // Must come before the cast below, which would turn a negative count into a huge size.
    if (count < 0) return std::unexpected(std::string(zip_file_strerror(file.get())));
    if (count == 0) return text;
    text.append(chunk.data(), static_cast<std::size_t>(count));
  }
}

}  // namespace

std::string retype_formula_results(std::string_view sheet_xml, const SheetResultTypes& types) {
  std::string out;
  out.reserve(sheet_xml.size());
  // End of the input already written to the output; everything from here to the next replaced
  // attribute is copied unchanged.
  std::size_t copied = 0;
  for (std::size_t cell = sheet_xml.find(kCellStart); cell != std::string_view::npos;
       cell = sheet_xml.find(kCellStart, cell + 1)) {
    const std::size_t reference = cell + kCellStart.size();
    const std::size_t reference_end = sheet_xml.find('"', reference);
    const std::size_t tag_end = sheet_xml.find('>', reference);
    // A tag that is cut off ends the search; the rest is still copied after the loop.
    if (reference_end == std::string_view::npos || tag_end == std::string_view::npos) break;
    const auto found =
        types.find(std::string(sheet_xml.substr(reference, reference_end - reference)));
    if (found == types.end()) continue;
    // The search stops at the end of this tag, so it cannot hit the type of a later cell.
    const std::size_t type = sheet_xml.substr(cell, tag_end - cell).find(kStringType);
    if (type == std::string_view::npos) continue;
    out.append(sheet_xml.substr(copied, cell + type - copied));
    out.append(type_attribute(found->second));
    // In <c r="A1" t="str"> at offset 0 the attribute starts at 9 and is 8 long, so copying
    // resumes at 17, the closing bracket.
    copied = cell + type + kStringType.size();
  }
  out.append(sheet_xml.substr(copied));
  return out;
}

std::expected<void, std::string> retype_formula_results(
    const std::filesystem::path& path, const std::vector<SheetResultTypes>& sheets) {
  if (std::ranges::all_of(sheets, [](const auto& types) { return types.empty(); })) return {};
  int error = 0;
  std::unique_ptr<zip_t, ZipArchiveCloser> archive(zip_open(path.c_str(), 0, &error));
  if (!archive) return std::unexpected("The XLSX file could not be opened again.");
  // The archive reads the new texts when it closes; a deque keeps them in place.
  std::deque<std::string> texts;
  for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
    if (sheets[sheet].empty()) continue;
    // Sheets are found by position, counted from 1 in the entry names: index 0 is sheet1.xml.
    const std::string name = "xl/worksheets/sheet" + std::to_string(sheet + 1) + ".xml";
    const zip_int64_t index = zip_name_locate(archive.get(), name.c_str(), 0);
    if (index < 0) return std::unexpected("The XLSX file is missing " + name + ".");
    auto xml = read_entry(archive.get(), static_cast<zip_uint64_t>(index));
    if (!xml) return std::unexpected(xml.error());
    const std::string& text = texts.emplace_back(retype_formula_results(*xml, sheets[sheet]));
    // The final 0 leaves the buffer's ownership here; libzip does not free it.
    zip_source_t* source = zip_source_buffer(archive.get(), text.data(), text.size(), 0);
    if (!source) return std::unexpected(std::string(zip_strerror(archive.get())));
    if (zip_file_replace(archive.get(), static_cast<zip_uint64_t>(index), source, 0) < 0) {
      // The archive takes over the source only when the replacement succeeds.
      zip_source_free(source);
      return std::unexpected(std::string(zip_strerror(archive.get())));
    }
  }
  if (zip_close(archive.get()) < 0)
    return std::unexpected(std::string(zip_strerror(archive.get())));
  // A successful close has freed the archive, so the pointer must give it up; after a failed close
  // it still owns it.
  archive.release();  // closed
  return {};
}

}  // namespace vemra::formats
