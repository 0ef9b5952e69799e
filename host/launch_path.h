#pragma once

#include <optional>
#include <span>
#include <string>

namespace vemra {

// True when the last path component has an extension that reads "ods", "xlsx"
// or "vtaly" after ASCII lower-casing (a name that starts with its only dot has
// no extension).
bool has_workbook_extension(const std::string& path);

// The first argument that names an existing regular file (links followed) with
// a workbook extension, exactly as typed; later arguments are ignored.
std::optional<std::string> find_launch_path(std::span<const std::string> arguments);

}  // namespace vemra
