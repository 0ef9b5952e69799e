#pragma once

#include <filesystem>
#include <string>

namespace vemra {

inline constexpr std::size_t kMaxSuggestedNameCharacters = 100;

// At most the first 100 characters, with control characters and the nine
// characters \ / : * ? " < > | each replaced by "_".
std::string sanitize_file_name(const std::string& name);

// The name the save dialog proposes for a workbook title: the title trimmed,
// without trailing ".{kind}" suffixes, sanitized, "Workbook" when nothing is
// left, then ".{kind}".
std::string suggested_file_name(const std::string& title, const std::string& kind);

// The extension of the path's file name in ASCII lower case, without its dot;
// empty when there is none or it is not valid UTF-8 (".ods" alone is a hidden
// name without extension).
std::string lower_case_extension(const std::filesystem::path& path);

}  // namespace vemra
