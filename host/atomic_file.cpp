#include "host/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>

#include "host/os_error.h"

namespace vemra {
namespace {

constexpr std::string_view kNameCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kNameAttempts = 64;

std::string random_suffix() {
  unsigned char random[6];
  std::size_t filled = 0;
  while (filled < sizeof random) {
    const auto got = getrandom(random + filled, sizeof random - filled, 0);
    if (got > 0) filled += static_cast<std::size_t>(got);
  }
  std::string suffix;
  for (const unsigned char byte : random) suffix += kNameCharacters[byte % kNameCharacters.size()];
  return suffix;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting the error a deferred write may surface here.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

std::optional<std::string> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return os_error_text(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> write_file_atomically(const std::filesystem::path& target,
                                                 std::string_view bytes, Replace replace) {
  const auto folder = target.parent_path().empty() ? std::filesystem::path(".")
                                                   : target.parent_path();
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    temporary = folder / (".tmp" + random_suffix());
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return os_error_text(errno);
  }
  if (fd < 0) return os_error_text(EEXIST);
  FileDescriptor file(fd);

  auto failure = write_all(file.get(), bytes);
  if (!failure && ::fsync(file.get()) != 0) failure = os_error_text(errno);
  if (!failure && file.close() != 0) failure = os_error_text(errno);
  if (!failure) {
    if (replace == Replace::Always) {
      if (::rename(temporary.c_str(), target.c_str()) != 0) failure = os_error_text(errno);
    } else if (::link(temporary.c_str(), target.c_str()) != 0) {
      // link() never replaces: a file that appeared meanwhile stays.
      failure = os_error_text(errno);
    }
  }
  if (failure || replace == Replace::Never) ::unlink(temporary.c_str());
  if (!failure) {
    // Make the new directory entry durable too.
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) ::fsync(directory.get());
  }
  return failure;
}

}  // namespace vemra
