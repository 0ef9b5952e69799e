#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/shell/kept_by_name.h"

namespace vemra::shell {

// Bytes the page hands to the host as request bodies on our scheme, beside a
// bridge call, instead of as text inside the call: the bridge reserves a
// one-time name for a given length, the page posts the bytes to that name in
// pieces, in order, and the call takes them once all have come. Main thread only.
class ByteUploads {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // A reserved name taken out while one posted piece is read into `bytes`
  // (sized one byte over the reserved length, so a piece too long shows)
  // from `received` on.
  struct Claim {
    std::string name;
    std::size_t length = 0;
    std::size_t received = 0;
    Bytes bytes;
  };
  // Draws a fresh unguessable name; none when the system's randomness fails.
  using NameSource = std::function<std::optional<std::string>()>;

  // `limit`: the most bytes of one upload; `most_kept`: reservations and
  // received bodies kept at once, the oldest dropped first, so abandoned
  // uploads cannot pile up.
  ByteUploads(std::size_t limit, std::size_t most_kept, NameSource names);

  // A name for an upload of exactly `length` bytes.
  std::expected<std::string, std::string> reserve(double length);
  // A post to a reserved name whose bytes have not all come yet; an unknown,
  // complete or busy name is refused. Unless stored again, the name is spent.
  std::expected<Claim, std::string> claim(const std::string& name);
  // Keeps a claim whose piece brought `filled` more bytes; bytes past the
  // reserved length are refused and the upload dropped.
  std::expected<void, std::string> store(Claim claim, std::size_t filled);
  // The bytes of a complete upload, handed out once.
  std::expected<Bytes, std::string> take(const std::string& name);
  // Forgets every reservation and body, as when the page that made them is gone.
  void clear() { slots_.clear(); }

 private:
  struct Slot {
    std::size_t length = 0;
    std::size_t received = 0;
    bool posted = false;  // a reservation of no bytes is complete only once posted to
    Bytes bytes;          // length + 1 bytes once the first piece came
    bool complete() const { return posted && received == length; }
  };

  std::size_t limit_;
  NameSource names_;
  KeptByName<Slot> slots_;
};

}  // namespace vemra::shell
