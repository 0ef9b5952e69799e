/*
 * Refuses a workbook archive at the first check it fails and returns the message to report. The
 * limits come before the work they bound: byte size before the archive is parsed, entry count
 * before the loop that opens each entry. Only then are the names the format requires looked up,
 * with the ods media type read last.
 */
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

// The room left below the maximum is compared first, so the sum sticks at the maximum instead of
// wrapping to a small total that would pass the size limit.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a
             ? std::numeric_limits<std::uint64_t>::max()
             : a + b;
}

std::expected<void, std::string> check_entries_open_and_size(const ZipArchive& archive) {
  std::uint64_t total = 0;
  for (std::uint64_t index = 0; index < archive.entry_count(); ++index) {
    if (auto opened = archive.open_entry(index); !opened.has_value()) {
      return std::unexpected(opened.error());
    }
    auto size = archive.declared_size(index);
    if (!size.has_value()) return std::unexpected(size.error());
    total = saturating_add(total, size.value());
    // Tested after each entry, so the loop stops at the first one that takes the sum of declared
    // sizes past the limit.
    if (total > kMaxExpandedArchiveBytes)
      return std::unexpected(std::string(kExpandedTooLargeMessage));
  }
  return {};
}

std::expected<void, std::string> check_ods_media_type(const ZipArchive& archive) {
  const auto index = archive.find("mimetype");
  if (!index) return std::unexpected("The ods file is missing mimetype.");
  auto reader = archive.open_entry(*index);
  if (!reader.has_value()) return std::unexpected(reader.error());
  std::array<char, kMediaTypeReadBytes> head;
  std::size_t filled = 0;
  // A read may give fewer bytes than asked for, so reading goes on until the buffer is full or a
  // read gives none. The buffer is longer than the 46-byte media type, so trailing bytes make the
  // comparison fail.
  while (filled < head.size()) {
    auto count = reader.value().read(std::span<char>(head).subspan(filled));
    if (!count.has_value()) return std::unexpected(count.error());
    if (count.value() == 0) break;
    filled += count.value();
  }
  if (std::string_view(head.data(), filled) != kOdsMediaType) {
    return std::unexpected("This is not an OpenDocument spreadsheet.");
  }
  return {};
}

}  // namespace

std::expected<void, std::string> validate_archive(std::span<const std::uint8_t> bytes,
                                                  std::string_view format) {
  if (bytes.size() > kMaxArchiveBytes)
    return std::unexpected("This build supports files up to 64 MB.");
  auto archive = ZipArchive::open(bytes);
  if (!archive.has_value()) return std::unexpected(archive.error());
  const ZipArchive& zip = archive.value();
  if (zip.entry_count() > kMaxArchiveEntries)
    return std::unexpected("The workbook archive has too many entries.");
  if (auto checked = check_entries_open_and_size(zip); !checked) return checked;

  const auto required = required_entries(format);
  // An unknown format has an empty list, so it is reported only once the archive itself has
  // passed.
  if (required.empty()) return std::unexpected("Unknown workbook format.");
  for (const std::string_view entry : required) {
    const auto index = zip.find(entry);
    if (!index || !zip.open_entry(*index).has_value()) {
      return std::unexpected("The " + std::string(format) + " file is missing " +
                             std::string(entry) + ".");
    }
  }
  if (format == "ods") return check_ods_media_type(zip);
  return {};
}

}  // namespace vemra::formats
