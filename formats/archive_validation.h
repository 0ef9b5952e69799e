#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string_view>

namespace vemra::formats {

inline constexpr std::uint64_t kMaxArchiveBytes = 67'108'864;
inline constexpr std::uint64_t kMaxArchiveEntries = 4096;

// Checks that `bytes` is a well-formed archive of `format` ("vtaly", "xlsx" or
// "ods"): size and entry limits, declared expanded size, required entries and
// the ODS media type. Entry contents other than the ODS mimetype stay packed.
std::expected<void, std::string> validate_archive(std::span<const std::uint8_t> bytes,
                                                  std::string_view format);

}  // namespace vemra::formats
