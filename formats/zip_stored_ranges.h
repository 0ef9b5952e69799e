#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vemra::formats {

// Where one entry's data sits in an archive, as stored (packed or not).
struct StoredRange {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  bool operator==(const StoredRange&) const = default;
};

// The stored data range of each entry of the ZIP archive `bytes` that can be
// located plainly, in central directory order: from the entry's local header
// (its own name and extra lengths) for the central directory's packed size.
// An entry that cannot be (ZIP64 markers, a bad local header, a range past
// the end) is left out, and so is one whose data shares a byte with an entry
// listed before, so the ranges never add up to more than the archive; every
// entry when the end record or the central directory cannot be read
// unambiguously. Never an error: callers use the
// ranges to spare work, not to judge the archive.
std::vector<StoredRange> zip_stored_ranges(std::span<const std::uint8_t> bytes);

}  // namespace vemra::formats
