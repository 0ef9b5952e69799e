#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <span>

namespace vemra::shell {

// Writes every byte at the descriptor's position; the errno value on failure.
std::expected<void, int> write_all(int fd, std::span<const std::uint8_t> bytes);

// Reads `fd` from `offset` in bounded pieces until `count` bytes or its end,
// handing each piece to `take`, which may stop the reading with an errno
// value; answers the bytes read.
using PieceTaker = std::function<std::expected<void, int>(std::span<const std::uint8_t>)>;
std::expected<std::size_t, int> read_in_pieces(int fd, std::uint64_t offset, std::size_t count,
                                               const PieceTaker& take);

}  // namespace vemra::shell
