#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>

#include "host/shell/kept_by_name.h"
#include "host/shell/sealed_bytes.h"
#include "host/unique_fd.h"

namespace vemra::shell {

// Bytes that travel between the host and the page beside a bridge call's
// JSON text, as sealed memory files, each kept under a one-time unguessable
// name until its other half comes for it. The host keeps the files, never a
// copy of their bytes. Main thread only.
class PageBytes {
 public:
  // Draws a fresh unguessable name; none when the system's randomness fails.
  using NameSource = std::function<std::optional<std::string>()>;

  // `upload_limit`: the most bytes the page may send at once; `most_kept`:
  // replies and uploads kept at once, each, the oldest dropped first, so
  // bytes nobody comes for cannot pile up.
  PageBytes(std::size_t upload_limit, std::size_t most_kept, NameSource names);

  // Keeps a reply's bytes for the page to fetch once; answers their name.
  std::expected<std::string, std::string> keep_reply(SealedBytes bytes);
  // The reply kept under the name, handed out once.
  std::expected<SealedBytes, std::string> hand_out_reply(const std::string& name);

  // Keeps the bytes the page sent in a sealed memory file (invalid for none)
  // of `length` bytes; answers the name its call takes them by.
  std::expected<std::string, std::string> receive_upload(UniqueFd file, std::uint64_t length);
  // The bytes received under the name, handed out once.
  std::expected<SealedBytes, std::string> take_upload(const std::string& name);

  // Forgets every reply and upload, as when the page they were for is gone.
  void clear() {
    replies_.clear();
    uploads_.clear();
  }

 private:
  std::expected<std::string, std::string> keep(KeptByName<SealedBytes>& store, SealedBytes bytes);

  std::size_t upload_limit_;
  NameSource names_;
  KeptByName<SealedBytes> replies_;
  KeptByName<SealedBytes> uploads_;
};

}  // namespace vemra::shell
