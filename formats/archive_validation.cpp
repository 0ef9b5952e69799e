#include "formats/archive_validation.h"

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "formats/zip_archive.h"

namespace vemra::formats {
namespace {

constexpr std::string_view kOdsMediaType = "application/vnd.oasis.opendocument.spreadsheet";
constexpr std::size_t kMediaTypeReadBytes = 128;

std::vector<std::string_view> required_entries(std::string_view format) {
  if (format == "vtaly") return {"manifest.json", "workbook.json", "creation-evidence.json"};
  if (format == "xlsx") return {"[Content_Types].xml", "_rels/.rels"};
  if (format == "ods") return {"mimetype", "content.xml", "META-INF/manifest.xml"};
  return {};
}

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a
             ? std::numeric_limits<std::uint64_t>::max()
             : a + b;
}

Status check_entries_open_and_size(const ZipArchive& archive) {
  std::uint64_t total = 0;
  for (std::uint64_t index = 0; index < archive.entry_count(); ++index) {
    if (auto opened = archive.open_entry(index); !opened.ok()) return opened.error();
    auto size = archive.declared_size(index);
    if (!size.ok()) return size.error();
    total = saturating_add(total, size.value());
    if (total > kMaxExpandedArchiveBytes) return std::string(kExpandedTooLargeMessage);
  }
  return std::nullopt;
}

Status check_ods_media_type(const ZipArchive& archive) {
  const auto index = archive.find("mimetype");
  if (!index) return "The ods file is missing mimetype.";
  auto reader = archive.open_entry(*index);
  if (!reader.ok()) return reader.error();
  std::array<char, kMediaTypeReadBytes> head;
  std::size_t filled = 0;
  while (filled < head.size()) {
    auto count = reader.value().read(std::span<char>(head).subspan(filled));
    if (!count.ok()) return count.error();
    if (count.value() == 0) break;
    filled += count.value();
  }
  if (std::string_view(head.data(), filled) != kOdsMediaType) {
    return "This is not an OpenDocument spreadsheet.";
  }
  return std::nullopt;
}

}  // namespace

Status validate_archive(std::span<const std::uint8_t> bytes, std::string_view format) {
  if (bytes.size() > kMaxArchiveBytes) return "This build supports files up to 64 MB.";
  auto archive = ZipArchive::open(bytes);
  if (!archive.ok()) return archive.error();
  const ZipArchive& zip = archive.value();
  if (zip.entry_count() > kMaxArchiveEntries) return "The workbook archive has too many entries.";
  if (auto failed = check_entries_open_and_size(zip)) return failed;

  const auto required = required_entries(format);
  if (required.empty()) return "Unknown workbook format.";
  for (const std::string_view entry : required) {
    const auto index = zip.find(entry);
    if (!index || !zip.open_entry(*index).ok()) {
      return "The " + std::string(format) + " file is missing " + std::string(entry) + ".";
    }
  }
  if (format == "ods") return check_ods_media_type(zip);
  return std::nullopt;
}

}  // namespace vemra::formats
