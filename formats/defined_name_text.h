#pragma once

#include <cstddef>
#include <string_view>

namespace vemra::formats {

// Longest defined name the editor keeps.
inline constexpr std::size_t kMaxDefinedNameLength = 80;

// A defined name both the editor and XLSX files take: 1 to `max_length`
// characters, a letter or "_" first, then letters, digits, "_" or "."; not a
// logical value, a cell address or an R1C1 reference.
bool is_defined_name_text(std::string_view name, std::size_t max_length);

}  // namespace vemra::formats
