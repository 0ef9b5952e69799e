/*
 * Loops over getrandom until the span is full, since one call may deliver fewer bytes than asked;
 * an interrupting signal retries, other errors stop.
 */
#include "host/os_random.h"

#include <sys/random.h>

#include <cerrno>

#include "host/os_error.h"

namespace vemra {

std::optional<std::string> fill_from_os_random(std::span<std::uint8_t> bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const auto got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return os_error_text(errno);
    }
    filled += static_cast<std::size_t>(got);
  }
  return std::nullopt;
}

}  // namespace vemra
