#include "host/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemra {
namespace {

std::vector<unsigned char> bytes_of(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(Base64, EncodesAndDecodesTheRfc4648Vectors) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff", "+/8="},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(base64_encode(bytes_of(plain)), encoded) << plain;
    const auto decoded = base64_decode(encoded);
    ASSERT_TRUE(decoded.has_value()) << encoded;
    EXPECT_EQ(*decoded, bytes_of(plain)) << encoded;
  }
}

TEST(Base64, RefusesEveryNonCanonicalText) {
  const std::string_view refused[] = {
      "Zg",        // padding missing
      "Zg=",       // padding short
      "Zh==",      // trailing bits set: would decode like Zg==
      "Zm9=",      // trailing bits set: would decode like Zm8=
      "Zm9v\n",    // whitespace
      "Zm 9v",     // space
      "Zm9v====",  // a group of padding only
      "Z===",      // one digit in the last group
      "Zg==Zg==",  // padding in the middle
      "Zm-v",      // URL-safe alphabet
      "Zm9v=",     // length not a multiple of four
  };
  for (std::string_view text : refused) EXPECT_FALSE(base64_decode(text).has_value()) << text;
}

}  // namespace
}  // namespace vemra
