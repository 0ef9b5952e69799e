#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>

#include "host/unique_fd.h"

namespace vemra::shell {

// Bytes crossing between the host and the web process as a memory file whose
// descriptor travels with a message: the file is sealed against writing,
// shrinking and growing before it is sent, so the receiver reads exactly what
// the sender wrote, however long it keeps the file.

// A new empty memory file that can be sealed; invalid, with errno set, when
// the system refuses one.
UniqueFd new_memory_file();
// Seals the memory file against every change; false, with errno set, when the
// system refuses.
bool seal_memory_file(int fd);

// A new sealed memory file holding a copy of the bytes; the system's error
// text when one cannot be made.
std::expected<UniqueFd, std::string> sealed_memory_file(std::span<const std::uint8_t> bytes);

// The length of a memory file sealed against every change; none for any other file.
std::optional<std::size_t> sealed_memory_file_length(int fd);

// Reads a memory file sealed against every change that holds exactly as many
// bytes as `into`; anything else is refused with kMalformedBytes.
std::expected<void, std::string> read_sealed_memory_file(int fd, std::span<std::uint8_t> into);

}  // namespace vemra::shell
