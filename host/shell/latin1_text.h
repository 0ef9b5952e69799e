#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemra::shell {

// Bytes travel the script-message channel as text of one character per byte
// (U+0000 to U+00FF): the channel turns an ArrayBuffer into an empty object,
// but carries such text whole. Its side of the host sees the text as UTF-8.

// The UTF-8 form of the text whose characters are the bytes.
std::string latin1_text_utf8(std::span<const std::uint8_t> bytes);

// The bytes that the UTF-8 text's characters stand for; none when a character
// is above U+00FF or the UTF-8 is not well formed.
std::optional<std::vector<std::uint8_t>> bytes_of_latin1_utf8(std::string_view utf8);

}  // namespace vemra::shell
