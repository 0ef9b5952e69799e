#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "host/unique_fd.h"

namespace vemra::shell {

// Bytes held in a memory file sealed against writing, shrinking and growing,
// shared read-only by every copy of the handle. The host keeps bytes it passes
// between a file and the page this way, so it never holds them in its own
// memory: they are copied file to file by the system, and read in bounded
// pieces where the host must look at them. System errors are errno values.
class SealedBytes {
 public:
  // The bytes of a memory file sealed against every change; none for any other file.
  static std::optional<SealedBytes> adopt(UniqueFd file);
  // A sealed copy of at most `most` bytes read from `source`'s start.
  static std::expected<SealedBytes, int> copy_of_file(int source, std::size_t most);

  int fd() const { return file_->get(); }
  std::size_t size() const { return size_; }

  // Appends every byte at `destination`'s position.
  std::expected<void, int> write_to(int destination) const;
  // Hands the bytes to `piece` in order, a bounded piece at a time.
  std::expected<void, int> read_pieces(
      const std::function<void(std::span<const std::uint8_t>)>& piece) const;
  // The same for the `count` bytes from `offset`, which lie within the bytes.
  std::expected<void, int> read_pieces(
      std::uint64_t offset, std::size_t count,
      const std::function<void(std::span<const std::uint8_t>)>& piece) const;

  // A read-only view of the bytes: only the pages read through it are
  // brought into the process, so a check that looks at a few parts of a large
  // file costs a few pages.
  class View {
   public:
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    View(View&& other) noexcept;
    View& operator=(View&&) = delete;
    ~View();
    std::span<const std::uint8_t> bytes() const { return bytes_; }

   private:
    friend class SealedBytes;
    explicit View(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::span<const std::uint8_t> bytes_;
  };
  std::expected<View, int> view() const;

 private:
  SealedBytes(std::shared_ptr<const UniqueFd> file, std::size_t size)
      : file_(std::move(file)), size_(size) {}
  std::shared_ptr<const UniqueFd> file_;
  std::size_t size_;
};

// Copies up to `count` bytes from `from` at `offset` to `to`'s position, in the
// system where it can and through a small buffer where it cannot; answers the
// bytes copied, fewer at the end of `from`.
std::expected<std::size_t, int> copy_file_bytes(int from, std::uint64_t offset, int to,
                                                std::size_t count);
// The same, always through the buffer.
std::expected<std::size_t, int> copy_through_buffer(int from, std::uint64_t offset, int to,
                                                    std::size_t count);

}  // namespace vemra::shell
