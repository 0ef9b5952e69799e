#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "host/unique_fd.h"

namespace vemra {

enum class Replace { Always, Never };

// An open folder. Names are resolved against this handle, so a folder path
// swapped or renamed meanwhile cannot redirect the work to another place.
class FolderHandle {
 public:
  // The handle, or the system's error number when the folder cannot be opened.
  static std::variant<FolderHandle, int> open(const std::filesystem::path& folder);
  int fd() const { return fd_.get(); }

 private:
  explicit FolderHandle(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;
};

struct AtomicWriteFailure {
  // True when the temporary file was complete and only moving it into place failed.
  bool at_move = false;
  std::string text;  // the system error text
};

// Writes every byte at the descriptor's position; the system error text on failure.
std::optional<std::string> write_all(int fd, std::string_view bytes);

// Fills a new empty file through its descriptor; the system error text on failure.
using FileFiller = std::function<std::optional<std::string>(int fd)>;

// Writes a file through a temporary file (".tmp" and six random letters or
// digits, mode 0600) in the folder, filled by `fill`, flushed to the device,
// then moved onto `name`. Replace::Always swaps the target atomically;
// Replace::Never only creates it, and a file that appeared meanwhile is left
// alone. On failure the temporary file is removed and any existing target
// stays whole.
std::optional<AtomicWriteFailure> write_file_atomically(const FolderHandle& folder,
                                                        const std::string& name,
                                                        const FileFiller& fill, Replace replace);
// The same with the bytes to write.
std::optional<AtomicWriteFailure> write_file_atomically(const FolderHandle& folder,
                                                        const std::string& name,
                                                        std::string_view bytes, Replace replace);

// The same for a path; answers the system error text on failure.
std::optional<std::string> write_file_atomically(const std::filesystem::path& target,
                                                 std::string_view bytes, Replace replace);

}  // namespace vemra
