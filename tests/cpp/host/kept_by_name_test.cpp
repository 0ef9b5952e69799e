/*
 * Exercises a bounded store that keeps values under names: keep puts a value in, find looks at it
 * in place, and take moves it out, so a second take finds nothing. Each test builds its own store
 * with a small limit, so no state passes from one test to the next.
 */
#include "host/shell/kept_by_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemra::shell {
namespace {

using Kept = KeptByName<std::vector<int>>;

TEST(KeptByName, AValueIsHandedOutOnceAndFindLeavesItInPlace) {
  Kept kept(4);
  kept.keep("a", {1, 2});
  kept.keep("b", {3});
  // A null pointer has to stop the test here, because the next line dereferences the result of the
  // same lookup.
  ASSERT_NE(kept.find("a"), nullptr);
  EXPECT_EQ(*kept.find("a"), (std::vector<int>{1, 2}));
  EXPECT_EQ(kept.take("a"), (std::vector<int>{1, 2})) << "still there after find";
  EXPECT_EQ(kept.take("a"), std::nullopt) << "taken twice";
  EXPECT_EQ(kept.find("a"), nullptr);
  EXPECT_EQ(kept.take("made-up"), std::nullopt);
  EXPECT_EQ(kept.take("b"), (std::vector<int>{3})) << "the other value is untouched";
}

TEST(KeptByName, TheOldestGoesWhenFull) {
  struct Case {
    const char* what;
    std::vector<std::string> kept;  // in this order, into a store of two
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"under the limit", {"a"}, {"a"}},
      {"at the limit", {"a", "b"}, {"a", "b"}},
      {"one over", {"a", "b", "c"}, {"b", "c"}},
      {"many over", {"a", "b", "c", "d", "e"}, {"d", "e"}},
  };
  for (const auto& c : cases) {
    Kept kept(2);
    for (const auto& name : c.kept) kept.keep(name, {});
    EXPECT_EQ(kept.size(), c.left.size()) << c.what;
    for (const auto& name : c.left)
      EXPECT_TRUE(kept.take(name).has_value()) << c.what << ": " << name;
  }

  // Taking one makes room: the next value drops nothing.
  Kept kept(2);
  // With a limit of two, a and b fill the store. Taking b leaves one value, so c fits and a must
  // survive, although it is the oldest.
  kept.keep("a", {});
  kept.keep("b", {});
  ASSERT_TRUE(kept.take("b").has_value());
  kept.keep("c", {});
  EXPECT_TRUE(kept.take("a").has_value());
  EXPECT_TRUE(kept.take("c").has_value());
}

TEST(KeptByName, ClearForgetsEverything) {
  Kept kept(4);
  kept.keep("a", {1});
  kept.keep("b", {2});
  // Clearing empties the store but does not end its life: the same object accepts a again below.
  kept.clear();
  EXPECT_EQ(kept.size(), 0u);
  EXPECT_EQ(kept.take("a"), std::nullopt);
  EXPECT_EQ(kept.take("b"), std::nullopt);
  kept.keep("a", {3});
  EXPECT_EQ(kept.take("a"), (std::vector<int>{3})) << "usable again afterwards";
}

}  // namespace
}  // namespace vemra::shell
