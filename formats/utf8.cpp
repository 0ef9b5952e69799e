/*
 * Checks UTF-8 text, and measures or cuts it by its length in UTF-16 units. Measuring and cutting
 * look at lead bytes alone, so their counts hold only for well-formed text.
 */
#include "formats/utf8.h"

#include <cstdint>

namespace vemra::formats {

bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    // Tested before the loop reads ahead, so a character broken off by the end of the text is
    // refused without reading past it.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length in bytes. A code below its entry was written longer than needed: C0 80
    // decodes to 0, under 0x80.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

namespace {

// UTF-16 code units of the character whose lead byte is `lead`; none for a
// continuation byte.
std::size_t utf16_units_of_lead(char lead) {
  const auto byte = static_cast<std::uint8_t>(lead);
  if ((byte & 0xC0) == 0x80) return 0;
  return byte >= 0xF0 ? 2 : 1;
}

}  // namespace

std::size_t utf16_length(std::string_view text) {
  std::size_t length = 0;
  for (const char c : text) length += utf16_units_of_lead(c);
  return length;
}

bool cut_to_utf16_length(std::string& text, std::size_t max_length) {
  // No character takes more UTF-16 units than bytes, so a text this short needs no counting.
  if (text.size() <= max_length) return false;
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    length += utf16_units_of_lead(text[i]);
    // The count grows only on a lead byte, so the cut falls before a whole character: "ab" and a
    // four-byte character, cut to 3, leaves "ab".
    if (length > max_length) {
      text.resize(i);
      // A text kept after the cut holds only what is left of it.
      text.shrink_to_fit();
      return true;
    }
  }
  return false;
}

}  // namespace vemra::formats
