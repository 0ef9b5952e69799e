/*
 * Converts between bytes and Base64 text by packing three bytes into a 24-bit group and cutting it
 * into four 6-bit digits, or the reverse. Both directions rest on the same alphabet: encoding
 * indexes it, and decoding uses a table inverted from it at compile time.
 */
#include "host/base64.h"

#include <array>
#include <cstdint>

namespace vemra {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> make_decode_table() {
  std::array<int, 256> table{};
  table.fill(kNotInAlphabet);
  for (size_t i = 0; i < kAlphabet.size(); ++i) {
    // The cast keeps the index within 0 to 255 where char is signed.
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  }
  return table;
}

constexpr std::array<int, 256> kDecodeTable = make_decode_table();

}  // namespace

std::string base64_encode(std::span<const unsigned char> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += kAlphabet[(group >> 6) & 63];
    out += kAlphabet[group & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes remain, and the missing ones count as zero bits. The single byte 0x4D
    // yields digits 19 and 16, so the text is "TQ==".
    const uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::vector<unsigned char>> base64_decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  // A text that is not empty has at least four characters here, so looking at the second last is
  // in range.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::vector<unsigned char> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const size_t digits = last ? 4 - padding : 4;
    uint32_t group = 0;
    for (size_t k = 0; k < 4; ++k) {
      int value = 0;
      // Padding positions add zero bits without a lookup. An equals sign anywhere else reaches the
      // table and is refused, as it is not in the alphabet.
      if (k < digits) {
        value = kDecodeTable[static_cast<unsigned char>(text[i + k])];
        if (value == kNotInAlphabet) return std::nullopt;
      }
      group = (group << 6) | static_cast<uint32_t>(value);
    }
    // Bits below the last whole byte must be zero, else two texts would decode alike.
    if (last && padding == 2 && (group & 0xFFFF) != 0) return std::nullopt;
    // For example, "TWE=" passes, while "TWF=" leaves 0x40 in the low byte and is refused.
    if (last && padding == 1 && (group & 0xFF) != 0) return std::nullopt;
    out.push_back(static_cast<unsigned char>(group >> 16));
    if (digits > 2) out.push_back(static_cast<unsigned char>(group >> 8));
    if (digits > 3) out.push_back(static_cast<unsigned char>(group));
  }
  return out;
}

}  // namespace vemra
