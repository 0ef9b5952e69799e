/*
 * Converts between raw bytes and UTF-8 text in which each character's number is one byte's value,
 * one function undoing the other.
 */
#include "host/shell/latin1_text.h"

namespace vemra::shell {

std::string latin1_text_utf8(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 2);
  for (const std::uint8_t byte : bytes) {
    if (byte < 0x80) {
      text.push_back(static_cast<char>(byte));
    } else {
      // The top two bits go into the lead byte and the low six into the next: 0xE9 becomes C3 A9.
      text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> bytes_of_latin1_utf8(std::string_view utf8) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    if (lead < 0x80) {
      bytes.push_back(lead);
      continue;
    }
    // Characters U+0080 to U+00FF are the two-byte sequences C2 80 to C3 BF.
    if ((lead != 0xC2 && lead != 0xC3) || i + 1 == utf8.size()) return std::nullopt;
    const auto next = static_cast<std::uint8_t>(utf8[++i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Only the lead's low two bits carry data: C3 A9 gives 0xC0 | 0x29, which is 0xE9 again.
    bytes.push_back(static_cast<std::uint8_t>(((lead & 0x03) << 6) | (next & 0x3F)));
  }
  return bytes;
}

}  // namespace vemra::shell
