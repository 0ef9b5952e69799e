#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vemra::shell {

// Bytes the page hands to the host as a request body on our scheme, beside a
// bridge call, instead of as text inside the call: the bridge reserves a
// one-time name for a given length, the page posts the bytes to that name
// once, and the call takes them once. Main thread only.
class ByteUploads {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // A reserved name spent by its post, with the length it was reserved for.
  struct Claim {
    std::string name;
    std::size_t length = 0;
  };
  // Draws a fresh unguessable name; none when the system's randomness fails.
  using NameSource = std::function<std::optional<std::string>()>;

  // `limit`: the most bytes of one upload; `most_kept`: reservations and
  // received bodies kept at once, the oldest dropped first, so abandoned
  // uploads cannot pile up.
  ByteUploads(std::size_t limit, std::size_t most_kept, NameSource names);

  // A name for an upload of exactly `length` bytes.
  std::expected<std::string, std::string> reserve(double length);
  // The first post to a reserved name spends it, whatever it brings; an
  // unknown or spent name is refused.
  std::expected<Claim, std::string> claim(const std::string& name);
  // Keeps the body read for a claim; one of another length than reserved is
  // refused and dropped.
  std::expected<void, std::string> store(Claim claim, Bytes body);
  // The bytes stored under the name, handed out once.
  std::expected<Bytes, std::string> take(const std::string& name);

 private:
  struct Slot {
    std::string name;
    std::size_t length = 0;
    std::optional<Bytes> bytes;  // set once the body came
  };
  std::deque<Slot>::iterator find(const std::string& name);
  void keep(Slot slot);

  std::size_t limit_;
  std::size_t most_kept_;
  NameSource names_;
  std::deque<Slot> slots_;  // oldest first
};

}  // namespace vemra::shell
