#include "host/shell/byte_uploads.h"

#include <cmath>

#include "host/shell/bridge_call.h"

namespace vemra::shell {

ByteUploads::ByteUploads(std::size_t limit, std::size_t most_kept, NameSource names)
    : limit_(limit), most_kept_(most_kept), names_(std::move(names)) {}

std::deque<ByteUploads::Slot>::iterator ByteUploads::find(const std::string& name) {
  for (auto slot = slots_.begin(); slot != slots_.end(); ++slot) {
    if (slot->name == name) return slot;
  }
  return slots_.end();
}

void ByteUploads::keep(Slot slot) {
  while (!slots_.empty() && slots_.size() >= most_kept_) slots_.pop_front();
  slots_.push_back(std::move(slot));
}

std::expected<std::string, std::string> ByteUploads::reserve(double length) {
  if (!(length >= 0) || length != std::floor(length)) return std::unexpected(kMalformedBytes);
  if (length > static_cast<double>(limit_)) return std::unexpected(kMessageTooLarge);
  auto name = names_();
  if (!name) return std::unexpected(kNoRandomness);
  keep(Slot{*name, static_cast<std::size_t>(length), 0, false, {}});
  return *name;
}

std::expected<ByteUploads::Claim, std::string> ByteUploads::claim(const std::string& name) {
  const auto slot = find(name);
  if (slot == slots_.end() || slot->complete()) return std::unexpected(kMalformedBytes);
  Claim claimed{slot->name, slot->length, slot->received, std::move(slot->bytes)};
  slots_.erase(slot);
  claimed.bytes.resize(claimed.length + 1);
  return claimed;
}

std::expected<void, std::string> ByteUploads::store(Claim claim, std::size_t filled) {
  if (filled > claim.length - claim.received) return std::unexpected(kMalformedBytes);
  keep(Slot{std::move(claim.name), claim.length, claim.received + filled, true, std::move(claim.bytes)});
  return {};
}

std::expected<ByteUploads::Bytes, std::string> ByteUploads::take(const std::string& name) {
  const auto slot = find(name);
  if (slot == slots_.end() || !slot->complete()) return std::unexpected(kMalformedBytes);
  auto bytes = std::move(slot->bytes);
  bytes.resize(slot->length);
  slots_.erase(slot);
  return bytes;
}

}  // namespace vemra::shell
