#include "host/os_error.h"

#include <cstring>

namespace vemra {

std::string os_error_text(int error_number) {
  char buffer[256];
  // The GNU strerror_r may answer a static text instead of filling the buffer.
  const char* text = strerror_r(error_number, buffer, sizeof buffer);
  return std::string(text) + " (os error " + std::to_string(error_number) + ")";
}

}  // namespace vemra
