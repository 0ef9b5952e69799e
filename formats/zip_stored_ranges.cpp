#include "formats/zip_stored_ranges.h"

#include <map>
#include <optional>

namespace vemra::formats {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kLongestComment = 0xFFFF;
// Values that defer to a ZIP64 record, which this reader does not follow.
constexpr std::uint16_t kWideCount = 0xFFFF;
constexpr std::uint32_t kWideValue = 0xFFFFFFFF;

std::uint16_t u16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t{u16(bytes, at)} | std::uint32_t{u16(bytes, at + 2)} << 16;
}

// The end record's offset: the one signature within reach of the end whose
// record, with its comment, ends exactly at the end. A comment holding a
// second such record leaves it undecided.
std::optional<std::size_t> end_record(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kEndSize) return std::nullopt;
  const std::size_t last = bytes.size() - kEndSize;
  const std::size_t first = last > kLongestComment ? last - kLongestComment : 0;
  std::optional<std::size_t> found;
  for (std::size_t at = last + 1; at-- > first;) {
    if (u32(bytes, at) != kEndSignature || at + kEndSize + u16(bytes, at + 20) != bytes.size()) {
      continue;
    }
    if (found) return std::nullopt;
    found = at;
  }
  return found;
}

// The data range of the entry whose local header is at `local`, `size` bytes long.
std::optional<StoredRange> local_data(std::span<const std::uint8_t> bytes, std::uint64_t local,
                                      std::uint64_t size) {
  if (local > bytes.size() || bytes.size() - local < kLocalSize) return std::nullopt;
  if (u32(bytes, local) != kLocalSignature) return std::nullopt;
  const std::uint64_t start = local + kLocalSize + u16(bytes, local + 26) + u16(bytes, local + 28);
  if (start > bytes.size() || bytes.size() - start < size) return std::nullopt;
  return StoredRange{start, size};
}

// Whether `range` shares a byte with one taken before (`taken`: end by offset).
bool overlaps_taken(const std::map<std::uint64_t, std::uint64_t>& taken, const StoredRange& range) {
  if (range.size == 0) return false;
  const auto after = taken.lower_bound(range.offset);
  if (after != taken.end() && after->first < range.offset + range.size) return true;
  return after != taken.begin() && std::prev(after)->second > range.offset;
}

}  // namespace

std::vector<StoredRange> zip_stored_ranges(std::span<const std::uint8_t> bytes) {
  const auto end = end_record(bytes);
  if (!end) return {};
  const std::uint16_t count = u16(bytes, *end + 10);
  const std::uint32_t directory_size = u32(bytes, *end + 12);
  const std::uint32_t directory_offset = u32(bytes, *end + 16);
  // One disk only, and no ZIP64 end record to defer to.
  if (u16(bytes, *end + 4) != 0 || u16(bytes, *end + 6) != 0 || u16(bytes, *end + 8) != count ||
      count == kWideCount || directory_size == kWideValue || directory_offset == kWideValue) {
    return {};
  }
  const std::uint64_t directory_end = std::uint64_t{directory_offset} + directory_size;
  if (directory_end > *end) return {};

  std::vector<StoredRange> ranges;
  std::map<std::uint64_t, std::uint64_t> taken;
  std::uint64_t at = directory_offset;
  for (std::uint16_t index = 0; index < count; ++index) {
    if (directory_end - at < kCentralSize || u32(bytes, at) != kCentralSignature) return {};
    const std::uint64_t next =
        at + kCentralSize + u16(bytes, at + 28) + u16(bytes, at + 30) + u16(bytes, at + 32);
    if (next > directory_end) return {};
    const std::uint32_t packed = u32(bytes, at + 20);
    const std::uint32_t unpacked = u32(bytes, at + 24);
    const std::uint32_t local = u32(bytes, at + 42);
    if (packed != kWideValue && unpacked != kWideValue && local != kWideValue) {
      const auto range = local_data(bytes, local, packed);
      if (range && !overlaps_taken(taken, *range)) {
        ranges.push_back(*range);
        if (range->size > 0) taken.emplace(range->offset, range->offset + range->size);
      }
    }
    at = next;
  }
  return ranges;
}

}  // namespace vemra::formats
