/*
 * Feeds JSON text to parse_bounded_json and checks which fault it reports: nesting past
 * kMaxJsonDepth, bad syntax, or a key turned down by the caller's callback. Depth is tested
 * exactly at the bound, one level past it and far beyond.
 */
#include "host/shell/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

namespace vemra::shell {
namespace {

// Gives one value nested to the given depth: 1 makes "[]" and 2 makes "[[]]".
std::string nested_arrays(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(BoundedJson, NestingUpToTheBoundIsReadAndDeeperIsRefused) {
  const auto at_bound = parse_bounded_json(nested_arrays(kMaxJsonDepth));
  ASSERT_TRUE(at_bound.ok()) << at_bound.error;
  EXPECT_TRUE(at_bound.value.is_array());

  std::string objects;
  // Runs to the bound inclusive, so it opens kMaxJsonDepth + 1 objects, matched by as many closing
  // braces. The text is well formed, and depth is the one reason left to refuse it.
  for (std::size_t level = 0; level <= kMaxJsonDepth; ++level) objects += R"({"a":)";
  objects += "1" + std::string(kMaxJsonDepth + 1, '}');
  for (const std::string& text : {nested_arrays(kMaxJsonDepth + 1), objects}) {
    const auto refused = parse_bounded_json(text);
    EXPECT_EQ(refused.fault, JsonFault::TooDeep);
    EXPECT_TRUE(refused.value.is_null()) << "nothing half-read is answered";
  }
}

TEST(BoundedJson, AHugelyDeepDocumentIsRefusedWithoutExhaustingTheStack) {
  // Copying, printing or freeing such a value would recurse 300,000 times.
  const auto refused = parse_bounded_json(std::string(300'000, '[') + std::string(300'000, ']'));
  EXPECT_EQ(refused.fault, JsonFault::TooDeep);
}

TEST(BoundedJson, SyntaxErrorsKeepTheReadersText) {
  // The last text escapes half of a surrogate pair, which stands for no character.
  for (const char* text : {"", "{", "{\"a\":}", "[1,]", "\"\\ud800\""}) {
    const auto parsed = parse_bounded_json(text);
    EXPECT_EQ(parsed.fault, JsonFault::Syntax) << text;
    EXPECT_NE(parsed.error.find("parse error"), std::string::npos) << parsed.error;
  }
}

TEST(BoundedJson, TheKeyWatchSeesDepthsAndCanRefuse) {
  std::vector<std::pair<std::size_t, std::string>> seen;
  const auto parsed = parse_bounded_json(R"({"a":{"b":1},"c":[{"d":2}]})",
                                         [&](std::size_t depth, const std::string& key) {
                                           // Answering false refuses the document at that key.
                                           seen.emplace_back(depth, key);
                                           return key != "d";
                                         });
  EXPECT_EQ(parsed.fault, JsonFault::Refused);
  // Arrays count towards the depth as well: "d" lies in an object in an array in the outer object,
  // so it is at 3. Keys come in the order of the text.
  const std::vector<std::pair<std::size_t, std::string>> expected{
      {1, "a"}, {2, "b"}, {1, "c"}, {3, "d"}};
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace vemra::shell
