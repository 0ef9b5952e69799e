#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vemra {

enum class Replace { Always, Never };

// Writes bytes through a temporary file (".tmp" and six random letters or
// digits, mode 0600) in the target's folder, flushed to the device, then moved
// into place. With Replace::Never an existing target (even one that appeared
// meanwhile) is left alone and the write fails. Answers the system error text
// on failure; the temporary file is removed and any existing target stays whole.
std::optional<std::string> write_file_atomically(const std::filesystem::path& target,
                                                 std::string_view bytes, Replace replace);

}  // namespace vemra
