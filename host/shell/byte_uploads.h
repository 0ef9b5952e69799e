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
  // Reads the request body, at most `most` bytes of it; the failure text otherwise.
  using BodyReader = std::function<std::expected<Bytes, std::string>(std::size_t most)>;
  // Draws a fresh unguessable name; none when the system's randomness fails.
  using NameSource = std::function<std::optional<std::string>()>;

  // `limit`: the most bytes of one upload; `most_kept`: reservations and
  // received bodies kept at once, the oldest dropped first, so abandoned
  // uploads cannot pile up.
  ByteUploads(std::size_t limit, std::size_t most_kept, NameSource names);

  // A name for an upload of exactly `length` bytes.
  std::expected<std::string, std::string> reserve(double length);
  // Takes the body posted to a reserved name. The name is spent by the first
  // post, whatever it brings; a body of another length than reserved is refused.
  std::expected<void, std::string> receive(const std::string& name, const BodyReader& read);
  // The bytes received under the name, handed out once.
  std::expected<Bytes, std::string> take(const std::string& name);

 private:
  struct Slot {
    std::string name;
    std::size_t length = 0;
    std::optional<Bytes> bytes;  // set once the body came
  };
  std::deque<Slot>::iterator find(const std::string& name);

  std::size_t limit_;
  std::size_t most_kept_;
  NameSource names_;
  std::deque<Slot> slots_;  // oldest first
};

}  // namespace vemra::shell
