/*
 * Builds a file's whole content under a temporary name in the target's folder and renames it into
 * place, so the target name never shows a half-written file. The path overload opens the folder
 * and calls the overload taking bytes, which wraps them in a filler and calls the overload where
 * the work is done. The order there matters: fill, flush, close, move, then flush the folder. A
 * failure up to and including the move unlinks the temporary file before the error is returned.
 */
#include "host/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "host/os_error.h"
#include "host/os_random.h"
#include "host/shell/file_io.h"

namespace vemra {
namespace {

constexpr std::string_view kNameCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kNameAttempts = 64;

// Maps each random byte to one of 62 characters by remainder: byte 200 gives 200 - 186 = 14, the
// letter "o". Bytes 248 to 255 wrap to the first eight letters, which makes those slightly more
// frequent; uniqueness does not rest on this, since create_temporary refuses a name that exists.
std::expected<std::string, std::string> temporary_name() {
  std::array<std::uint8_t, 6> random{};
  if (auto error = fill_from_os_random(random)) return std::unexpected(std::move(*error));
  std::string name = ".tmp";
  for (const std::uint8_t byte : random) name += kNameCharacters[byte % kNameCharacters.size()];
  return name;
}

struct TemporaryFile {
  std::string name;
  UniqueFd fd;
};

// O_EXCL makes the open fail with EEXIST when the name is taken, even by a symbolic link, so an
// existing file is never opened or truncated. That error alone leads to another name, up to 64
// times; any other, such as a full disk or a denied folder, would recur and is returned at once.
std::expected<TemporaryFile, std::string> create_temporary(int folder) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    auto name = temporary_name();
    if (!name.has_value()) return std::unexpected(name.error());
    UniqueFd fd(::openat(folder, name.value().c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.valid()) return TemporaryFile{std::move(name).value(), std::move(fd)};
    if (errno != EEXIST) return std::unexpected(os_error_text(errno));
  }
  return std::unexpected(os_error_text(EEXIST));
}

// Moves the complete temporary file onto the target without ever replacing a
// file there; where the file system has no such rename, a hard link does the
// same. Answers errno, 0 on success.
int move_without_replacing(int folder, const std::string& from, const std::string& to) {
  if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These errors say that the flag is not supported here. EEXIST is not among them, so a target
  // that already exists is reported without trying the link.
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  // A hard link also fails with EEXIST when the target name exists, which keeps the promise not to
  // replace. Until the unlink that follows, both names refer to the same complete file.
  if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return errno;
  ::unlinkat(folder, from.c_str(), 0);
  return 0;
}

int move_replacing(int folder, const std::string& from, const std::string& to) {
  return ::renameat(folder, from.c_str(), folder, to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::optional<std::string> write_all(int fd, std::string_view bytes) {
  const auto written = shell::write_all(
      fd, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!written) return os_error_text(written.error());
  return std::nullopt;
}

std::variant<FolderHandle, int> FolderHandle::open(const std::filesystem::path& folder) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return errno;
  return FolderHandle(std::move(fd));
}

std::optional<AtomicWriteFailure> write_file_atomically(const FolderHandle& folder,
                                                        const std::string& name,
                                                        std::string_view bytes, Replace replace) {
  // The filler holds a view, not a copy; that suffices because it is called before this function
  // returns.
  return write_file_atomically(
      folder, name, [bytes](int fd) { return write_all(fd, bytes); }, replace);
}

std::optional<AtomicWriteFailure> write_file_atomically(const FolderHandle& folder,
                                                        const std::string& name,
                                                        const FileFiller& fill, Replace replace) {
  auto created = create_temporary(folder.fd());
  if (!created.has_value()) return AtomicWriteFailure{false, created.error()};
  TemporaryFile temporary = std::move(created).value();

  std::optional<std::string> failure;
  {
    // Closed before the move; fsync has already surfaced any deferred write error.
    const UniqueFd fd = std::move(temporary.fd);
    failure = fill(fd.get());
    // The flush must come before the rename, or a crash could leave the new name pointing at
    // content that never reached the disk. The error text is taken here because closing the
    // descriptor may change errno.
    if (!failure && ::fsync(fd.get()) != 0) failure = os_error_text(errno);
  }
  if (failure) {
    ::unlinkat(folder.fd(), temporary.name.c_str(), 0);
    return AtomicWriteFailure{false, std::move(*failure)};
  }
  const int moved = replace == Replace::Always
                        ? move_replacing(folder.fd(), temporary.name, name)
                        : move_without_replacing(folder.fd(), temporary.name, name);
  if (moved != 0) {
    ::unlinkat(folder.fd(), temporary.name.c_str(), 0);
    // True tells the caller that the content was written and flushed, and that just the move
    // failed, for example with EEXIST under Replace::Never.
    return AtomicWriteFailure{true, os_error_text(moved)};
  }
  // Make the new directory entry durable too.
  ::fsync(folder.fd());
  return std::nullopt;
}

std::optional<std::string> write_file_atomically(const std::filesystem::path& target,
                                                 std::string_view bytes, Replace replace) {
  // A bare name such as "book.xlsx" has an empty parent path, which cannot be opened, so the
  // current folder stands in for it.
  auto folder = FolderHandle::open(target.parent_path().empty() ? std::filesystem::path(".")
                                                                : target.parent_path());
  if (const int* error = std::get_if<int>(&folder)) return os_error_text(*error);
  auto failure = write_file_atomically(std::get<FolderHandle>(folder), target.filename().string(),
                                       bytes, replace);
  if (failure) return std::move(failure->text);
  return std::nullopt;
}

}  // namespace vemra
