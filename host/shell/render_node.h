#pragma once

#include <filesystem>

namespace vemra::shell {

// Whether the machine offers a GPU render node the web process can open.
// Without one, WebKit's compositing runs on a software GL driver and copies
// every frame between processes: painting on the processor is many times
// faster there.
bool has_render_node(const std::filesystem::path& device_folder = "/dev/dri");

}  // namespace vemra::shell
