/*
 * Builds and reads in-memory files whose contents are frozen by seals, so bytes can be passed as a
 * descriptor. The writer fills the file first and seals it last; the reader checks the seals, then
 * the size, and only then copies the bytes out.
 */
#include "host/shell/memory_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "host/shell/bridge_call.h"
#include "host/shell/file_io.h"

namespace vemra::shell {
namespace {

constexpr int kSeals = F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW;

// The default argument is evaluated at each call, so errno must still be that of the failed call.
std::string system_error(const char* what, int error = errno) {
  return std::string(what) + ": " + std::strerror(error);
}

// Has the system hand over every whole page of the memory at once; a hint
// only, so a refusal changes nothing.
void populate(void* memory, std::size_t length) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  // Rounds the start up and the end down, since madvise needs a page-aligned start. With 4096-byte
  // pages, 10000 bytes at address 5000 give 8192 to 12288, a single page; a buffer holding no
  // whole page is skipped.
  const auto begin = (reinterpret_cast<std::uintptr_t>(memory) + page - 1) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(memory) + length) / page * page;
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

}  // namespace

UniqueFd new_memory_file() {
  return UniqueFd(::memfd_create("vemra-bytes", MFD_CLOEXEC | MFD_ALLOW_SEALING));
}

bool seal_memory_file(int fd) {
  // The extra seal forbids adding further ones.
  return ::fcntl(fd, F_ADD_SEALS, kSeals | F_SEAL_SEAL) == 0;
}

std::expected<UniqueFd, std::string> sealed_memory_file(std::span<const std::uint8_t> bytes) {
  auto file = new_memory_file();
  if (!file.valid()) return std::unexpected(system_error("cannot make a memory file"));
  if (auto written = write_all(file.get(), bytes); !written) {
    return std::unexpected(system_error("cannot fill a memory file", written.error()));
  }
  if (!seal_memory_file(file.get()))
    return std::unexpected(system_error("cannot seal a memory file"));
  return file;
}

std::optional<std::size_t> sealed_memory_file_length(int fd) {
  // The size is read after the seals, because once they are confirmed it cannot change.
  const int seals = ::fcntl(fd, F_GET_SEALS);
  struct stat status {};
  if (seals < 0 || (seals & kSeals) != kSeals || ::fstat(fd, &status) != 0 ||
      !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(status.st_size);
}

std::expected<void, std::string> read_sealed_memory_file(int fd, std::span<std::uint8_t> into) {
  // Only a file nobody can change any more is read, so what is checked is what is used.
  if (sealed_memory_file_length(fd) != into.size()) return std::unexpected(kMalformedBytes);
  populate(into.data(), into.size());
  for (std::size_t read = 0; read < into.size();) {
    // The explicit offset makes the read independent of the descriptor's position, which filling
    // the file leaves at its end.
    const auto got = ::pread(fd, into.data() + read, into.size() - read, static_cast<off_t>(read));
    if (got < 0 && errno == EINTR) continue;
    // An early end is refused too, since retrying it would never finish; the buffer may then be
    // partly filled.
    if (got <= 0) return std::unexpected(kMalformedBytes);
    read += static_cast<std::size_t>(got);
  }
  return {};
}

}  // namespace vemra::shell
