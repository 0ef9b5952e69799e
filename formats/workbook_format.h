#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vemra::formats {

// "vtaly", "xlsx" or "ods" from the extension of the path's file name, compared
// after ASCII lower-casing; none for any other or a missing extension.
std::optional<std::string> format_from_path(std::string_view path);

}  // namespace vemra::formats
