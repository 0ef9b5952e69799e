#include "host/shell/input_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemra::shell {
namespace {

using Events = std::vector<std::string>;

// Input as the window delivers it, named by what it is: "k…" a key press,
// "r…" a key release, "down…"/"up…" a button press or release, "move…" a
// motion, "repeat…" the second press of a double click, "wheel…", "focus…"
// the window's focus changing, "close…" a close request; and what the view
// and the page do: "key-taken" (a typed key's keydown), "keyup-taken",
// "pointer-taken", "settled" (the page answered a close), "forwarded" and
// "release-forwarded" (a key press or release the view handed back to the
// window unsent), "folded" (a press the view folded into the double click
// after it), "given-back" (an input method gave the key it held back to the
// view, which sent it on) and "composed" (an input method showed or
// committed what it made of the key it held). `delivered` is what reached the
// view (or, for a close, the close handler), in order.
struct Input {
  InputOrder<std::string> order;
  Events delivered;

  static InputKind kind_of(const std::string& name) {
    if (name.starts_with("repeat")) return InputKind::RepeatPress;
    if (name.starts_with("k")) return InputKind::Key;
    if (name.starts_with("r")) return InputKind::KeyRelease;
    if (name.starts_with("down") || name.starts_with("up")) return InputKind::Button;
    if (name.starts_with("move")) return InputKind::Motion;
    if (name.starts_with("close")) return InputKind::Close;
    if (name.starts_with("focus")) return InputKind::Focus;
    return InputKind::Pointer;
  }

  void drain() {
    while (auto due = order.next_due()) delivered.push_back(*due);
  }

  void answer(InputChannel channel) {
    order.answered(channel);
    drain();
  }

  void step(const std::string& what) {
    if (what == "key-taken") return answer(InputChannel::Keys);
    if (what == "keyup-taken") {
      order.release_answered();
      return drain();
    }
    if (what == "pointer-taken") return answer(InputChannel::Pointer);
    if (what == "settled") return answer(InputChannel::Window);
    if (what == "forwarded") return order.not_sent(InputKind::Key);
    if (what == "release-forwarded") return order.not_sent(InputKind::KeyRelease);
    if (what == "folded") return order.not_sent(InputKind::Button);
    if (what == "given-back" || what == "composed") {
      order.input_method_done();
      return drain();
    }
    const auto kind = kind_of(what);
    if (order.must_wait(kind)) return order.hold(what, kind);
    order.handed_on(kind);
    delivered.push_back(what);
  }
};

struct Case {
  const char* name;
  std::vector<std::string> steps;
  Events delivered;
};

class InputOrderCases : public ::testing::TestWithParam<Case> {};

TEST_P(InputOrderCases, HandsInputOnInTheOrderItCame) {
  Input run;
  for (const auto& step : GetParam().steps) run.step(step);
  EXPECT_EQ(run.delivered, GetParam().delivered);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, InputOrderCases,
    ::testing::Values(
        Case{"nothing_queued", {"down", "up", "k1", "r1"}, {"down", "up"}},
        Case{"keys_answered_before_the_click",
             {"k1", "k2", "key-taken", "key-taken", "down"},
             {"k1", "k2", "down"}},
        // A click waits for every key before it.
        Case{"click_behind_two_keys", {"k1", "k2", "down", "up", "key-taken"}, {"k1", "k2"}},
        Case{"click_after_its_keys",
             {"k1", "k2", "down", "up", "key-taken", "key-taken"},
             {"k1", "k2", "down", "up"}},
        // Keys typed after a waiting click wait behind it, and for the page to
        // answer it, not only for the keys before it.
        Case{"keys_after_a_waiting_click_stay_behind_it",
             {"k1", "down", "up", "k2", "r2", "key-taken"},
             {"k1", "down", "up"}},
        Case{"keys_after_a_waiting_click_once_the_page_answered_it",
             {"k1", "down", "up", "k2", "r2", "k3", "key-taken", "pointer-taken", "pointer-taken"},
             {"k1", "down", "up", "k2", "r2", "k3"}},
        Case{"keys_wait_for_the_release_too",
             {"k1", "down", "up", "k2", "key-taken", "pointer-taken"},
             {"k1", "down", "up"}},
        // The same for a click handed on at once.
        Case{"keys_after_a_click_handed_on_at_once",
             {"down", "up", "k1", "r1", "pointer-taken"},
             {"down", "up"}},
        Case{"keys_after_an_answered_click",
             {"down", "up", "pointer-taken", "pointer-taken", "k1"},
             {"down", "up", "k1"}},
        Case{"a_double_click_between_keys",
             {"k1", "down", "up", "down2", "up2", "k2", "key-taken", "pointer-taken",
              "pointer-taken", "pointer-taken", "k3", "pointer-taken"},
             {"k1", "down", "up", "down2", "up2", "k2", "k3"}},
        // A held double click reaches the view as it would have without
        // waiting: its second plain press folded into the repeated one.
        Case{"a_waiting_double_click_keeps_its_repeated_press",
             {"k1", "down", "up", "down2", "repeat2", "up2", "key-taken"},
             {"k1", "down", "up", "repeat2", "up2"}},
        Case{"motions_in_a_row_keep_the_last",
             {"k1", "move-1", "move-2", "down", "move-3", "move-4", "key-taken"},
             {"k1", "move-2", "down", "move-4"}},
        Case{"a_key_between_motions_keeps_both",
             {"k1", "move-1", "k2", "move-2", "key-taken", "key-taken"},
             {"k1", "move-1", "k2", "move-2"}},
        // Input nobody answers keeps its place but holds nothing back.
        Case{"wheel_holds_nothing_back", {"k1", "wheel", "k2", "key-taken"}, {"k1", "wheel", "k2"}},
        Case{"a_click_waits_for_the_keyup_before_it",
             {"k1", "r1", "key-taken", "down"},
             {"k1", "r1"}},
        Case{"a_click_after_the_keyup",
             {"k1", "r1", "key-taken", "down", "keyup-taken"},
             {"k1", "r1", "down"}},
        // An input method keeps a key it composes (the page sees only what it
        // made of it, no keydown of the key) and gives the key's release back
        // once done with it: the release's keyup answers the key too.
        Case{"a_composed_key_waits_for_its_keyup", {"k1", "r1", "down"}, {"k1", "r1"}},
        Case{"a_composed_key_answered_by_its_keyup",
             {"k1", "r1", "down", "up", "keyup-taken"},
             {"k1", "r1", "down", "up"}},
        // A later key the input method gave back: its keydown answers the
        // composed key before it, never itself, until its own keyup.
        Case{"a_composed_key_then_one_given_back",
             {"k1", "r1", "k2", "r2", "down", "key-taken", "keyup-taken"},
             {"k1", "r1", "k2", "r2"}},
        Case{"a_composed_key_then_one_given_back_both_keyups",
             {"k1", "r1", "k2", "r2", "down", "key-taken", "keyup-taken", "keyup-taken"},
             {"k1", "r1", "k2", "r2", "down"}},
        // A key still held when the click comes: the click waits for its keydown only.
        Case{"a_click_while_a_key_is_held", {"k1", "key-taken", "down", "r1"}, {"k1", "down"}},
        Case{"an_extra_keyup_counts_for_nothing",
             {"keyup-taken", "k1", "r1", "down", "key-taken"},
             {"k1", "r1"}},
        // The view handed a key on without sending it: nothing waits for it.
        Case{"forwarded_key", {"k1", "forwarded", "down"}, {"k1", "down"}},
        Case{"forwarded_key_and_release",
             {"k1", "forwarded", "r1", "release-forwarded", "down"},
             {"k1", "r1", "down"}},
        Case{"forwarded_key_among_sent",
             {"k1", "k2", "forwarded", "down", "key-taken"},
             {"k1", "k2", "down"}},
        Case{"folded_press",
             {"down", "folded", "down2", "k1", "pointer-taken"},
             {"down", "down2", "k1"}},
        // An answer the page gives without input handed on counts for nothing,
        // and one channel's answer never frees another's.
        Case{"extra_answer_counts_for_nothing",
             {"key-taken", "k1", "down", "key-taken"},
             {"k1", "down"}},
        Case{"extra_answer_never_frees_early", {"key-taken", "k1", "down"}, {"k1"}},
        Case{"a_pointer_answer_is_no_key_answer", {"k1", "down", "pointer-taken"}, {"k1"}},
        // A close request waits for the keys before it and for the page to
        // settle; what comes after it waits for the close.
        Case{"close_after_typing", {"k1", "close", "k2", "key-taken"}, {"k1", "close"}},
        Case{"input_after_a_settled_close",
             {"k1", "close", "k2", "key-taken", "settled"},
             {"k1", "close", "k2"}},
        Case{"close_behind_a_waiting_click",
             {"k1", "down", "up", "close", "key-taken", "pointer-taken"},
             {"k1", "down", "up"}},
        Case{"close_after_the_click_answered",
             {"k1", "down", "up", "close", "key-taken", "pointer-taken", "pointer-taken"},
             {"k1", "down", "up", "close"}},
        Case{"a_close_waits_for_the_close_before_it",
             {"k1", "close", "close2", "key-taken"},
             {"k1", "close"}},
        // Settled by the first close: the second needs no answer.
        Case{"the_second_close_after_the_first_settled",
             {"k1", "close", "close2", "k2", "key-taken", "settled"},
             {"k1", "close", "close2", "k2"}},
        Case{"close_with_nothing_typed_goes_at_once", {"close", "k1"}, {"close", "k1"}},
        // The window losing the focus waits for the keys before it, and for
        // a click, though nothing waits for it.
        Case{
            "focus_behind_keys", {"k1", "focus-out", "k2", "key-taken"}, {"k1", "focus-out", "k2"}},
        Case{"focus_behind_a_click", {"down", "k1", "focus-out", "pointer-taken"}, {"down", "k1"}},
        Case{"focus_with_nothing_queued", {"focus-out", "k1", "focus-in"}, {"focus-out", "k1"}}),
    [](const auto& info) { return std::string(info.param.name); });

class InputOrderWithInputMethod : public ::testing::TestWithParam<Case> {};

TEST_P(InputOrderWithInputMethod, HandsKeysOnOneAtATime) {
  Input run;
  run.order.keys_one_at_a_time(true);
  for (const auto& step : GetParam().steps) run.step(step);
  EXPECT_EQ(run.delivered, GetParam().delivered);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, InputOrderWithInputMethod,
    ::testing::Values(
        // The input method holds "2"; the view would send the Enter after it
        // straight to the page once the cell's editor has closed.
        Case{"a_key_waits_while_the_input_method_holds_the_one_before",
             {"k2", "r2", "kEnter", "rEnter"},
             {"k2"}},
        Case{"each_key_once_the_one_before_is_given_back",
             {"k2", "r2", "kEnter", "given-back", "given-back", "given-back"},
             {"k2", "r2", "kEnter"}},
        // A composing input method keeps "c" and shows it composed, then
        // gives its release back; "~" goes only then.
        Case{"a_composed_key_then_the_next",
             {"kc", "rc", "k~", "composed", "given-back"},
             {"kc", "rc", "k~"}},
        // Sent straight to the page (no text field focused): its keydown or
        // keyup frees the next key, never the answer for a key before it.
        Case{"a_key_sent_straight_waits_for_its_keydown", {"k1", "k2", "key-taken"}, {"k1", "k2"}},
        Case{"an_older_keydown_frees_nothing",
             {"k1", "given-back", "r1", "k2", "key-taken"},
             {"k1", "r1"}},
        Case{"a_keyup_frees_the_next_key",
             {"k1", "given-back", "r1", "k2", "keyup-taken"},
             {"k1", "r1", "k2"}},
        Case{"a_key_handed_back_unsent_frees_the_next", {"k1", "forwarded", "k2"}, {"k1", "k2"}},
        // Clicks still wait for the page's keydowns, not only for the input method.
        Case{"a_click_after_a_given_back_key_waits_for_its_keydown",
             {"k1", "given-back", "down", "key-taken"},
             {"k1", "down"}},
        Case{"keys_after_a_click_wait_for_the_click_and_each_other",
             {"down", "up", "k1", "k2", "pointer-taken", "pointer-taken", "given-back"},
             {"down", "up", "k1", "k2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputOrder, GivingUpFreesTheKeyInTheInputMethodsHands) {
  Input run;
  run.order.keys_one_at_a_time(true);
  run.step("k1");
  run.step("k2");
  EXPECT_EQ(run.order.release_all(), (Events{"k2"}));
  run.step("k3");
  EXPECT_EQ(run.delivered, (Events{"k1", "k3"}));
}

TEST(InputOrder, ACloseWaitsForThePageOnlyAfterInputWasHandedOn) {
  Input run;
  run.step("close");
  EXPECT_FALSE(run.order.awaiting_close());
  run.step("move");
  run.step("close-2");
  EXPECT_FALSE(run.order.awaiting_close());
  run.step("k1");
  run.step("key-taken");
  run.step("close-3");
  EXPECT_TRUE(run.order.awaiting_close());
  run.step("settled");
  EXPECT_FALSE(run.order.awaiting_close());
  run.step("close-4");
  EXPECT_FALSE(run.order.awaiting_close());
}

TEST(InputOrder, GivingUpDeliversEveryHeldEventInOrderAndStartsAfresh) {
  Input run;
  for (const auto* step : {"k1", "k2", "down", "k3", "up", "close", "move"}) run.step(step);
  ASSERT_TRUE(run.order.holding());
  EXPECT_EQ(run.order.release_all(), (Events{"down", "k3", "up", "close", "move"}));
  EXPECT_FALSE(run.order.holding());
  EXPECT_FALSE(run.order.awaiting_close());
  for (const auto kind : {InputKind::Key, InputKind::Button, InputKind::Close}) {
    EXPECT_FALSE(run.order.must_wait(kind));
  }
  // A late answer for given-up input, before the next key, counts for nothing.
  run.step("key-taken");
  run.step("k4");
  run.step("down-2");
  EXPECT_TRUE(run.order.holding());
  run.step("key-taken");
  EXPECT_EQ(run.delivered, (Events{"k1", "k2", "k4", "down-2"}));
}

}  // namespace
}  // namespace vemra::shell
