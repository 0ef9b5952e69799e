#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace vemra::shell {

// What an input event is to the order of input.
enum class InputKind {
  Key,          // a key press for the page, answered when its keydown reaches the page,
                // or with its release
  KeyRelease,   // a key release, answered when its keyup reaches the page
  Button,       // a button press or release, answered by the page's pointerdown or pointerup
  RepeatPress,  // as Button: the second or third press of a double or triple click, into
                // which the view folds the plain press right before it
  Pointer,      // wheel, crossings, touch: kept in order; nothing waits for it
  Motion,       // as Pointer; a motion right after a waiting motion replaces it
  Focus,        // the window gaining or losing the keyboard focus: kept in order; nothing
                // waits for it
  Close,        // a request to close the window, answered once the page is done with the
                // input before it
};

// Each channel reaches the page in its own order: the web view sends the page
// one key at a time, each after the page answered the last, but pointer input
// at once, and the window's own events (its focus, a close request) as they
// come or never.
enum class InputChannel { Keys, Pointer, Window };

constexpr InputChannel channel_of(InputKind kind) {
  switch (kind) {
    case InputKind::Key:
    case InputKind::KeyRelease:
      return InputChannel::Keys;
    case InputKind::Focus:
    case InputKind::Close:
      return InputChannel::Window;
    default:
      return InputChannel::Pointer;
  }
}

// Keeps all input in the order the window system delivered it, however far
// the page is behind: input of one channel waits while the page has not
// answered input of another handed on before it (a click behind the keys
// typed before it, the keys typed after a click behind the click, a change
// of focus or a close request behind both), and once anything waits,
// everything after it waits too (one queue), each handed on as soon as what
// came before was answered.
template <typename Event>
class InputOrder {
 public:
  // Whether input of this kind arriving now must wait.
  bool must_wait(InputKind kind) const { return !held_.empty() || waits(kind); }

  // An input method keeps a key it was handed and gives it to the view only
  // later, while a key after it may go straight to the page (the cell's
  // editor closed meanwhile): with one running, each key or release goes to
  // the view only once the one before it came back from the input method or
  // reached the page.
  void keys_one_at_a_time(bool on) { one_at_a_time_ = on; }

  // The input method gave back the key it held, or made text of it.
  void input_method_done() { in_hand_.reset(); }

  // Input of this kind goes to the view now.
  void handed_on(InputKind kind) {
    switch (kind) {
      case InputKind::Key:
        presses_.push_back(++keys_handed_on_);
        take_in_hand(kind);
        unsettled_ = true;
        break;
      case InputKind::KeyRelease:
        releases_.push_back(++keys_handed_on_);
        take_in_hand(kind);
        break;
      case InputKind::Button:
      case InputKind::RepeatPress:
        ++unanswered_[index(channel_of(kind))];
        unsettled_ = true;
        break;
      case InputKind::Close:
        // Nothing handed on since the page last settled: nothing to wait for.
        if (unsettled_) ++unanswered_[index(InputChannel::Window)];
        break;
      default:
        break;
    }
  }

  // Keeps input until what came before it was answered. A motion right
  // after a waiting motion replaces it (only where the pointer went counts);
  // a repeated press replaces the plain press it folds.
  void hold(Event event, InputKind kind) {
    if (!held_.empty() && replaces(held_.back().kind, kind)) {
      held_.back() = {std::move(event), kind};
      return;
    }
    held_.push_back({std::move(event), kind});
  }

  // The view did not send the page input of this kind it was just handed (a
  // key it handed back to the window, a press it folded into the double
  // click after it).
  void not_sent(InputKind kind) {
    if (channel_of(kind) != InputChannel::Keys) return answer(channel_of(kind));
    auto& keys = kind == InputKind::Key ? presses_ : releases_;
    if (!keys.empty()) keys.pop_back();
    in_hand_.reset();
  }

  // The page answered one more input of the channel: for keys, the keydown of
  // a key as typed. An answer beyond the input handed on counts for nothing,
  // so it never lets later input through too early. Answering a close
  // settles the page: everything handed on before it is done.
  void answered(InputChannel channel) {
    if (channel == InputChannel::Keys) {
      // An input method may have kept an earlier press and given the page
      // only what it composed: this keydown is at best that of the oldest.
      if (presses_.empty()) return;
      if (in_hand_ && in_hand_->kind == InputKind::Key && in_hand_->place <= presses_.front()) {
        in_hand_.reset();
      }
      presses_.pop_front();
      return;
    }
    answer(channel);
    if (channel == InputChannel::Window) unsettled_ = false;
  }

  // The page took a key's keyup: one per release handed on, in order. An
  // input method hands a release back only once it is done with every key
  // before it, and what it made of them reaches the page before the keyup,
  // so every key handed on before that release was taken.
  void release_answered() {
    if (releases_.empty()) return;
    const auto release = releases_.front();
    releases_.pop_front();
    while (!presses_.empty() && presses_.front() < release) presses_.pop_front();
    if (in_hand_ && in_hand_->place <= release) in_hand_.reset();
  }

  // The next waiting input now due, counted as handed on; none while the
  // first waiting input must still wait.
  std::optional<Event> next_due() {
    if (held_.empty() || waits(held_.front().kind)) return std::nullopt;
    auto entry = std::move(held_.front());
    held_.pop_front();
    handed_on(entry.kind);
    return std::move(entry.event);
  }

  // Whether the page must still answer a close request handed on.
  bool awaiting_close() const { return unanswered_[index(InputChannel::Window)] > 0; }

  // Gives up waiting (a new page, the page's process gone, or input that will
  // never be answered): every waiting event, in order; everything handed on
  // so far counts as answered.
  std::vector<Event> release_all() {
    unanswered_ = {};
    presses_.clear();
    releases_.clear();
    in_hand_.reset();
    unsettled_ = false;
    std::vector<Event> all;
    for (auto& entry : held_) all.push_back(std::move(entry.event));
    held_.clear();
    return all;
  }

  bool holding() const { return !held_.empty(); }
  bool holding(InputKind kind) const {
    for (const auto& entry : held_) {
      if (entry.kind == kind) return true;
    }
    return false;
  }

 private:
  struct Held {
    Event event;
    InputKind kind;
  };

  static constexpr std::size_t index(InputChannel channel) {
    return static_cast<std::size_t>(channel);
  }

  static constexpr bool replaces(InputKind waiting, InputKind arriving) {
    return (waiting == InputKind::Motion && arriving == InputKind::Motion) ||
           (waiting == InputKind::Button && arriving == InputKind::RepeatPress);
  }

  void take_in_hand(InputKind kind) {
    if (one_at_a_time_) in_hand_ = InHand{kind, keys_handed_on_};
  }

  bool waits(InputKind kind) const {
    return blocked(kind) || (channel_of(kind) == InputChannel::Keys && in_hand_.has_value());
  }

  void answer(InputChannel channel) {
    auto& count = unanswered_[index(channel)];
    if (count > 0) --count;
  }

  // Input of another channel not yet answered holds this kind back; the
  // window's events wait for a close before them too.
  bool blocked(InputKind kind) const {
    const auto own = channel_of(kind);
    for (const auto other : {InputChannel::Keys, InputChannel::Pointer, InputChannel::Window}) {
      if (unanswered(other) && (other != own || own == InputChannel::Window)) return true;
    }
    return false;
  }

  bool unanswered(InputChannel channel) const {
    if (channel == InputChannel::Keys) return !presses_.empty() || !releases_.empty();
    return unanswered_[index(channel)] > 0;
  }

  // Pointer and window input not yet answered (the keys' slot is unused).
  std::array<std::uint64_t, 3> unanswered_{};
  // The keys handed on and not yet answered, each by its place among them.
  std::uint64_t keys_handed_on_ = 0;
  std::deque<std::uint64_t> presses_;
  std::deque<std::uint64_t> releases_;
  // The key or release last handed on while keys go one at a time, until
  // the input method gives it back or the page takes it.
  struct InHand {
    InputKind kind;
    std::uint64_t place;
  };
  bool one_at_a_time_ = false;
  std::optional<InHand> in_hand_;
  // Keys or buttons were handed on since the page last answered a close: it
  // may still be handling them, so a close waits for the page to answer.
  bool unsettled_ = false;
  std::deque<Held> held_;
};

}  // namespace vemra::shell
