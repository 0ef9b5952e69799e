/*
 * Copies bytes between descriptors inside the kernel where it can, and wraps sealed memory files
 * in a handle whose copies share one descriptor. Adopting a file and copying one both end with a
 * sealed file and a recorded length, which writing, piecewise reading and mapping then rely on.
 * Reads pass explicit offsets, so handles sharing the descriptor do not disturb one another.
 */
#include "host/shell/sealed_bytes.h"

#include <sys/mman.h>
#include <sys/sendfile.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "host/shell/file_io.h"
#include "host/shell/memory_file.h"

namespace vemra::shell {
namespace {

// The most one sendfile call moves.
constexpr std::size_t kMostPerCall = 0x7fff'f000;

}  // namespace

std::expected<std::size_t, int> copy_through_buffer(int from, std::uint64_t offset, int to,
                                                    std::size_t count) {
  return read_in_pieces(from, offset, count,
                        [to](std::span<const std::uint8_t> piece) { return write_all(to, piece); });
}

std::expected<std::size_t, int> copy_file_bytes(int from, std::uint64_t offset, int to,
                                                std::size_t count) {
  // sendfile advances this variable instead of `from`'s own file position, so the next turn
  // carries on where the last one stopped.
  auto position = static_cast<off_t>(offset);
  std::size_t done = 0;
  while (done < count) {
    // A count of 3221225472 asks for 2147479552 bytes first and for at most 1073745920 next; a
    // call may also move fewer.
    const auto moved = ::sendfile(to, from, &position, std::min(count - done, kMostPerCall));
    if (moved < 0 && errno == EINTR) continue;
    // This can come after some bytes have moved, so the buffer resumes at `offset + done` and both
    // counts are added.
    if (moved < 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
      // Files the system cannot copy between (some file systems, devices).
      auto rest = copy_through_buffer(from, offset + done, to, count - done);
      if (!rest) return rest;
      return done + *rest;
    }
    if (moved < 0) return std::unexpected(errno);
    // The end of `from` is a short count, not an error; callers that need every byte compare the
    // counts.
    if (moved == 0) break;
    done += static_cast<std::size_t>(moved);
  }
  return done;
}

std::optional<SealedBytes> SealedBytes::adopt(UniqueFd file) {
  const auto size = sealed_memory_file_length(file.get());
  if (!size) return std::nullopt;
  return SealedBytes(std::make_shared<const UniqueFd>(std::move(file)), *size);
}

// Sealing comes last because it forbids writing. With `most` at 10, sources of 10 and 25 bytes
// both give a size of 10.
std::expected<SealedBytes, int> SealedBytes::copy_of_file(int source, std::size_t most) {
  auto file = new_memory_file();
  if (!file.valid()) return std::unexpected(errno);
  const auto copied = copy_file_bytes(source, 0, file.get(), most);
  if (!copied) return std::unexpected(copied.error());
  if (!seal_memory_file(file.get())) return std::unexpected(errno);
  return SealedBytes(std::make_shared<const UniqueFd>(std::move(file)), *copied);
}

std::expected<void, int> SealedBytes::write_to(int destination) const {
  const auto copied = copy_file_bytes(fd(), 0, destination, size_);
  if (!copied) return std::unexpected(copied.error());
  // Sealed, so only a failing system comes short.
  if (*copied != size_) return std::unexpected(EIO);
  return {};
}

std::expected<void, int> SealedBytes::read_pieces(
    const std::function<void(std::span<const std::uint8_t>)>& piece) const {
  return read_pieces(0, size_, piece);
}

std::expected<void, int> SealedBytes::read_pieces(
    std::uint64_t offset, std::size_t count,
    const std::function<void(std::span<const std::uint8_t>)>& piece) const {
  const auto read = read_in_pieces(fd(), offset, count, [&](std::span<const std::uint8_t> bytes) {
    piece(bytes);
    return std::expected<void, int>();
  });
  if (!read) return std::unexpected(read.error());
  // A range running past the end fails only after `piece` has received the bytes that were there.
  if (*read != count) return std::unexpected(EIO);
  return {};
}

std::expected<SealedBytes::View, int> SealedBytes::view() const {
  // mmap refuses a length of zero, so no bytes means an empty view with nothing to unmap.
  if (size_ == 0) return View({});
  // The mapping outlives the descriptor, so a View may outlast its SealedBytes.
  void* mapped = ::mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd(), 0);
  if (mapped == MAP_FAILED) return std::unexpected(errno);
  return View(std::span(static_cast<const std::uint8_t*>(mapped), size_));
}

// Emptying `other` leaves one owner of the mapping, so it is unmapped once.
SealedBytes::View::View(View&& other) noexcept : bytes_(std::exchange(other.bytes_, {})) {}

SealedBytes::View::~View() {
  if (!bytes_.empty()) ::munmap(const_cast<std::uint8_t*>(bytes_.data()), bytes_.size());
}

}  // namespace vemra::shell
