#include "formats/bounded_text.h"

#include <algorithm>
#include <cstdint>

namespace vemra::formats {
namespace {

bool is_continuation_byte(char c) {
  return (static_cast<std::uint8_t>(c) & 0xC0) == 0x80;
}

}  // namespace

void BoundedText::append(std::string_view chars) {
  if (chars.size() > room()) {
    std::size_t keep = room();
    while (keep > 0 && is_continuation_byte(chars[keep])) --keep;
    chars = chars.substr(0, keep);
    overflowed_ = true;
  }
  text_ += chars;
}

void BoundedText::append(std::uint64_t count, char c) {
  if (count > room()) overflowed_ = true;
  text_.append(static_cast<std::size_t>(std::min<std::uint64_t>(count, room())), c);
}

void BoundedText::clear() {
  text_.clear();
  overflowed_ = false;
}

std::string BoundedText::take() {
  // The text keeps no room beyond its bytes: what is held is what is counted.
  text_.shrink_to_fit();
  std::string taken = std::move(text_);
  clear();
  return taken;
}

}  // namespace vemra::formats
