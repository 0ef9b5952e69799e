#include "host/shell/input_order.h"
#include "host/shell/seen_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemra::shell {
namespace {

using Events = std::vector<std::string>;

// One step of input as the window delivers it, or the page taking a key:
// "key" (sent to the page), "forwarded" (a key the view handed on instead),
// "taken", or a pointer event by name ("move..." names are motions).
struct Input {
  InputOrder<std::string> order;
  Events delivered;

  void step(const std::string& what) {
    if (what == "key") return order.key_sent();
    if (what == "forwarded") return order.key_not_sent();
    if (what == "taken") {
      for (auto& event : order.key_taken()) delivered.push_back(std::move(event));
      return;
    }
    if (!order.must_wait()) {
      delivered.push_back(what);
      return;
    }
    order.hold(what, what.starts_with("move"));
  }
};

struct Case {
  const char* name;
  std::vector<std::string> steps;
  Events delivered;
};

class InputOrderCases : public ::testing::TestWithParam<Case> {};

TEST_P(InputOrderCases, DeliversPointerInputAfterTheKeysBeforeIt) {
  Input run;
  for (const auto& step : GetParam().steps) run.step(step);
  EXPECT_EQ(run.delivered, GetParam().delivered);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, InputOrderCases,
    ::testing::Values(
        Case{"nothing_queued", {"press", "release"}, {"press", "release"}},
        Case{"keys_taken_before_the_click", {"key", "key", "taken", "taken", "press"}, {"press"}},
        // The click waits for both keys, and for nothing typed after it.
        Case{"click_behind_two_keys", {"key", "key", "press", "release", "key", "taken"}, {}},
        Case{"click_after_its_keys_not_after_later_ones",
             {"key", "key", "press", "release", "key", "taken", "taken"},
             {"press", "release"}},
        Case{"later_pointer_input_stays_behind_the_held",
             {"key", "press", "key", "release", "taken", "taken"},
             {"press", "release"}},
        Case{"release_behind_a_later_key", {"key", "press", "key", "release", "taken"}, {"press"}},
        Case{"motions_in_a_row_keep_the_last",
             {"key", "move-1", "move-2", "press", "move-3", "move-4", "taken"},
             {"move-2", "press", "move-4"}},
        Case{"a_key_between_motions_keeps_both",
             {"key", "move-1", "key", "move-2", "taken", "taken"},
             {"move-1", "move-2"}},
        // The view handed a key on without sending it: nothing waits for it.
        Case{"forwarded_key", {"key", "forwarded", "press"}, {"press"}},
        Case{"forwarded_key_among_sent", {"key", "key", "forwarded", "press", "taken"}, {"press"}},
        // A key the page saw but the view never sent does not count for later keys.
        Case{"extra_take_counts_for_nothing", {"taken", "key", "press", "taken"}, {"press"}},
        Case{"extra_take_never_frees_early", {"taken", "key", "press"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputOrder, GivingUpDeliversEveryHeldEventInOrderAndStartsAfresh) {
  Input run;
  for (const auto* step : {"key", "key", "press", "key", "release", "move"}) run.step(step);
  ASSERT_TRUE(run.order.holding());
  EXPECT_EQ(run.order.release_all(), (Events{"press", "release", "move"}));
  EXPECT_FALSE(run.order.holding());
  EXPECT_FALSE(run.order.must_wait());
  // A late take of a given-up key, before the next key, counts for nothing.
  run.step("taken");
  run.step("key");
  run.step("press-2");
  EXPECT_TRUE(run.order.holding());
  run.step("taken");
  EXPECT_EQ(run.delivered, (Events{"press-2"}));
}

TEST(SeenKeys, APressComingRoundAgainIsNotNew) {
  SeenKeys keys;
  EXPECT_TRUE(keys.first_sight({1000, 10, 0}));
  EXPECT_TRUE(keys.first_sight({1030, 10, 0}));  // the same key pressed again later
  EXPECT_TRUE(keys.first_sight({1030, 11, 0}));  // another key at the same time
  EXPECT_TRUE(keys.first_sight({1030, 10, 1}));  // with Shift
  EXPECT_FALSE(keys.first_sight({1000, 10, 0}));
  EXPECT_FALSE(keys.first_sight({1030, 10, 1}));
}

TEST(SeenKeys, MadeUpPressesWithoutATimeAreAlwaysNew) {
  SeenKeys keys;
  EXPECT_TRUE(keys.first_sight({0, 10, 0}));
  EXPECT_TRUE(keys.first_sight({0, 10, 0}));
}

TEST(SeenKeys, RemembersTheLatestPressesOnly) {
  SeenKeys keys;
  for (std::uint32_t time = 1; time <= 100; ++time) ASSERT_TRUE(keys.first_sight({time, 10, 0}));
  EXPECT_FALSE(keys.first_sight({100, 10, 0}));
  EXPECT_FALSE(keys.first_sight({37, 10, 0}));
  EXPECT_TRUE(keys.first_sight({1, 10, 0}));
}

}  // namespace
}  // namespace vemra::shell
