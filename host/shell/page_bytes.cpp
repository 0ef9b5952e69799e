/*
 * Keeps replies and uploads in two separate stores, so a reply's name is not looked up among the
 * uploads. In each direction one call stores sealed bytes and answers a fresh name, and a later
 * call trades that name for the bytes.
 */
#include "host/shell/page_bytes.h"

#include "host/shell/bridge_call.h"

namespace vemra::shell {

PageBytes::PageBytes(std::size_t upload_limit, std::size_t most_kept, NameSource names)
    : upload_limit_(upload_limit),
      names_(std::move(names)),
      replies_(most_kept),
      uploads_(most_kept) {}

std::expected<std::string, std::string> PageBytes::keep(KeptByName<SealedBytes>& store,
                                                        SealedBytes bytes) {
  auto name = names_();
  // Without a name nothing is stored, since nobody could ask for the bytes.
  if (!name) return std::unexpected(kNoRandomness);
  store.keep(*name, std::move(bytes));
  return *name;
}

std::expected<std::string, std::string> PageBytes::keep_reply(SealedBytes bytes) {
  return keep(replies_, std::move(bytes));
}

std::expected<SealedBytes, std::string> PageBytes::hand_out_reply(const std::string& name) {
  auto bytes = replies_.take(name);
  if (!bytes) return std::unexpected(kMalformedBytes);
  return std::move(*bytes);
}

std::expected<std::string, std::string> PageBytes::receive_upload(UniqueFd file,
                                                                  std::uint64_t length) {
  // Refuses by the stated length before looking at the file; the size check below ties that length
  // to the file, so the limit holds for its real size too.
  if (length > upload_limit_) return std::unexpected(kMessageTooLarge);
  // Only a file nobody can change any more is kept, so what the host checks
  // later is what it writes.
  auto bytes = SealedBytes::adopt(std::move(file));
  if (!bytes || bytes->size() != length) return std::unexpected(kMalformedBytes);
  return keep(uploads_, std::move(*bytes));
}

std::expected<SealedBytes, std::string> PageBytes::take_upload(const std::string& name) {
  auto bytes = uploads_.take(name);
  if (!bytes) return std::unexpected(kMalformedBytes);
  return std::move(*bytes);
}

}  // namespace vemra::shell
