/*
 * Turns bytes into UTF-8 text with one character per byte and back again, and checks that the way
 * back gives no value for text that is malformed or holds a character above U+00FF.
 */
#include "host/shell/latin1_text.h"

#include <gtest/gtest.h>

namespace vemra::shell {
namespace {

TEST(Latin1Text, EveryByteValueRoundTripsAsOneCharacter) {
  std::vector<std::uint8_t> all;
  for (int value = 0; value < 256; ++value) all.push_back(static_cast<std::uint8_t>(value));
  const auto text = latin1_text_utf8(all);
  // Values 0 to 127 take one UTF-8 byte and 128 to 255 take two, so 256 characters become 384
  // bytes.
  EXPECT_EQ(text.size(), 128u + 2u * 128u);
  EXPECT_EQ(latin1_text_utf8(std::vector<std::uint8_t>{0xE9}), "\xC3\xA9");  // é
  EXPECT_EQ(bytes_of_latin1_utf8(text), all);
}

TEST(Latin1Text, TextBeyondOneByteCharactersIsRefused) {
  const char* refused[] = {
      "\xC4\x8D",      // č, U+010D
      "\xE2\x82\xAC",  // €
      "\xC3",          // cut short
      "\xC3\x41",      // not a continuation
      "\x80",          // a lone continuation
  };
  for (const char* text : refused) EXPECT_FALSE(bytes_of_latin1_utf8(text).has_value()) << text;
}

}  // namespace
}  // namespace vemra::shell
