/*
 * Keeps uploads under one-time names while their bytes arrive in pieces. A name is reserved for a
 * length, then claimed and stored once per piece, and taken when complete. Claiming moves the slot
 * out, so the name is unknown until the claim is stored again.
 */
#include "host/shell/byte_uploads.h"

#include <cmath>

#include "host/shell/bridge_call.h"

namespace vemra::shell {

ByteUploads::ByteUploads(std::size_t limit, std::size_t most_kept, NameSource names)
    : limit_(limit), names_(std::move(names)), slots_(most_kept) {}

std::expected<std::string, std::string> ByteUploads::reserve(double length) {
  // Written as a negation so that NaN, which fails every ordered comparison, is refused as well.
  if (!(length >= 0) || length != std::floor(length)) return std::unexpected(kMalformedBytes);
  // Infinity gets past the check above and ends here, before the cast to an integer.
  if (length > static_cast<double>(limit_)) return std::unexpected(kMessageTooLarge);
  auto name = names_();
  if (!name) return std::unexpected(kNoRandomness);
  slots_.keep(*name, Slot{static_cast<std::size_t>(length), 0, false, {}});
  return *name;
}

std::expected<ByteUploads::Claim, std::string> ByteUploads::claim(const std::string& name) {
  const auto* slot = slots_.find(name);
  if (!slot || slot->complete()) return std::unexpected(kMalformedBytes);
  auto taken = std::move(*slots_.take(name));
  Claim claimed{name, taken.length, taken.received, std::move(taken.bytes)};
  claimed.bytes.resize(claimed.length + 1);
  return claimed;
}

std::expected<void, std::string> ByteUploads::store(Claim claim, std::size_t filled) {
  // With length 10 and 6 received, 4 more bytes fit and 5 are refused.
  if (filled > claim.length - claim.received) return std::unexpected(kMalformedBytes);
  slots_.keep(std::move(claim.name),
              Slot{claim.length, claim.received + filled, true, std::move(claim.bytes)});
  return {};
}

std::expected<ByteUploads::Bytes, std::string> ByteUploads::take(const std::string& name) {
  const auto* slot = slots_.find(name);
  if (!slot || !slot->complete()) return std::unexpected(kMalformedBytes);
  auto taken = std::move(*slots_.take(name));
  // Cuts off the spare byte that claim() added.
  taken.bytes.resize(taken.length);
  return std::move(taken.bytes);
}

}  // namespace vemra::shell
