#pragma once

#include <string>

namespace vemra {

// A failed system call as the user sees it: the system's description followed
// by "(os error N)".
std::string os_error_text(int error_number);

}  // namespace vemra
