#include "host/shell/latin1_text.h"

#include <gtest/gtest.h>

namespace vemra::shell {
namespace {

TEST(Latin1Text, EachCharacterUpToU00FFIsOneByte) {
  using namespace std::string_view_literals;
  const auto text = "A\xC3\xA9\x00\xC2\x80\xC3\xBF"sv;  // A, é, NUL, U+0080, ÿ
  EXPECT_EQ(bytes_of_latin1_utf8(text), (std::vector<std::uint8_t>{0x41, 0xE9, 0x00, 0x80, 0xFF}));
  EXPECT_EQ(bytes_of_latin1_utf8(""), std::vector<std::uint8_t>{});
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
