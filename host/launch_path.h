#pragma once

#include <optional>
#include <span>
#include <string>

namespace vemra {

// The first argument that names an existing regular file (links followed) with
// a workbook extension (ods, xlsx or vtaly in any letter case), exactly as
// typed; later arguments are ignored.
std::optional<std::string> find_launch_path(std::span<const std::string> arguments);

}  // namespace vemra
