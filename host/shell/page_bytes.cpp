#include "host/shell/page_bytes.h"

#include "host/shell/bridge_call.h"
#include "host/shell/memory_file.h"

namespace vemra::shell {

PageBytes::PageBytes(std::size_t upload_limit, std::size_t most_kept, NameSource names)
    : upload_limit_(upload_limit),
      names_(std::move(names)),
      replies_(most_kept),
      uploads_(most_kept) {}

std::expected<std::string, std::string> PageBytes::keep(KeptByName<Bytes>& store, Bytes bytes) {
  auto name = names_();
  if (!name) return std::unexpected(kNoRandomness);
  store.keep(*name, std::move(bytes));
  return *name;
}

std::expected<std::string, std::string> PageBytes::keep_reply(Bytes bytes) {
  return keep(replies_, std::move(bytes));
}

std::expected<UniqueFd, std::string> PageBytes::hand_out_reply(const std::string& name) {
  auto bytes = replies_.take(name);
  if (!bytes) return std::unexpected(kMalformedBytes);
  return sealed_memory_file(*bytes);
}

std::expected<std::string, std::string> PageBytes::receive_upload(int fd, std::uint64_t length) {
  // The length is checked before a byte is read, so oversized bytes never reach the host's memory.
  if (length > upload_limit_) return std::unexpected(kMessageTooLarge);
  if (fd < 0) return std::unexpected(kMalformedBytes);
  auto bytes = populated_bytes(static_cast<std::size_t>(length));
  if (auto read = read_sealed_memory_file(fd, bytes); !read) return std::unexpected(read.error());
  return keep(uploads_, std::move(bytes));
}

std::expected<PageBytes::Bytes, std::string> PageBytes::take_upload(const std::string& name) {
  auto bytes = uploads_.take(name);
  if (!bytes) return std::unexpected(kMalformedBytes);
  return std::move(*bytes);
}

}  // namespace vemra::shell
