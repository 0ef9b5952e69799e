/*
 * Moves bytes between a descriptor and memory, looping over short transfers and signal
 * interruptions so that callers get either a result or an errno value.
 */
#include "host/shell/file_io.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace vemra::shell {
namespace {

// The buffer a piece is read into.
constexpr std::size_t kPieceBytes = 262'144;

}  // namespace

std::expected<void, int> write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const auto wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    // A write that takes nothing sets no errno, so it is reported as EIO; retrying it could loop
    // forever.
    if (wrote <= 0) return std::unexpected(wrote < 0 ? errno : EIO);
    bytes = bytes.subspan(static_cast<std::size_t>(wrote));
  }
  return {};
}

std::expected<std::size_t, int> read_in_pieces(int fd, std::uint64_t offset, std::size_t count,
                                               const PieceTaker& take) {
  std::vector<std::uint8_t> piece(std::min(count, kPieceBytes));
  std::size_t done = 0;
  while (done < count) {
    // pread takes its own offset and leaves the descriptor's position alone. With full reads, a
    // count of 600,000 comes as 262,144, 262,144 and 75,712 bytes.
    const auto got = ::pread(fd, piece.data(), std::min(piece.size(), count - done),
                             static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::unexpected(errno);
    if (got == 0) break;
    if (auto taken = take(std::span(piece.data(), static_cast<std::size_t>(got))); !taken) {
      return std::unexpected(taken.error());
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace vemra::shell
