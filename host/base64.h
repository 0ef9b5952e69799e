#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemra {

// Standard Base64 (RFC 4648 alphabet) with padding.
std::string base64_encode(std::span<const unsigned char> bytes);

// Strict decoding: the length is a multiple of four, padding is present and
// only at the end, no character outside the alphabet (no whitespace), and the
// unused bits of the last group are zero, so every text has one decoding and
// one encoding. Anything else gives nullopt.
std::optional<std::vector<unsigned char>> base64_decode(std::string_view text);

}  // namespace vemra
