#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vemra::shell {

// A script of the shell's own that runs at the start of every page.
struct HostScript {
  std::string_view name;  // file name, e.g. "host-bridge.js"
  std::string_view source;
};

std::span<const HostScript> compiled_in_host_scripts();

// The window's icon as PNG images of several sizes.
std::span<const std::span<const std::uint8_t>> compiled_in_window_icons();

}  // namespace vemra::shell
