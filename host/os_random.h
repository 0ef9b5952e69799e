#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vemra {

// Fills the bytes from the operating system's randomness; the system error
// text when it cannot.
std::optional<std::string> fill_from_os_random(std::span<std::uint8_t> bytes);

}  // namespace vemra
