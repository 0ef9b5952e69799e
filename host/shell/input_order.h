#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace vemra::shell {

// Keeps pointer input behind the keys that came before it. The web view sends
// keys to the page one at a time, each after the page answered the last, but
// pointer input at once: a click typed after a column of numbers would act in
// the middle of them while the page is busy. So a pointer event that arrives
// while keys handed to the view are not yet taken by the page waits until
// every one of those keys was taken; keys typed after it do not hold it back.
template <typename Event>
class InputOrder {
 public:
  // A key handed to the view for the page.
  void key_sent() { ++sent_; }
  // A key the view handed on without sending it to the page (it never
  // reaches the page, so it is never taken).
  void key_not_sent() {
    if (sent_ > taken_) --sent_;
  }

  // Whether a pointer event arriving now must wait for keys (or for pointer
  // events already waiting, to stay behind them).
  bool must_wait() const { return !held_.empty() || sent_ > taken_; }

  // Keeps a pointer event until the keys sent so far are taken. A motion right
  // after a waiting motion replaces it: only where the pointer went counts.
  void hold(Event event, bool motion) {
    if (motion && !held_.empty() && held_.back().motion && held_.back().after == sent_) {
      held_.back().event = std::move(event);
      return;
    }
    held_.push_back({std::move(event), sent_, motion});
  }

  // The page took one more key: answers the held events now due, in order.
  // A take beyond the keys sent (the page saw a key the view made up itself)
  // is not counted, so it never lets later pointer input through too early.
  std::vector<Event> key_taken() {
    if (taken_ < sent_) ++taken_;
    std::vector<Event> due;
    while (!held_.empty() && held_.front().after <= taken_) {
      due.push_back(std::move(held_.front().event));
      held_.pop_front();
    }
    return due;
  }

  // Gives up waiting (a new page, the page's process gone, or keys that will
  // never be taken): every held event, in order; the keys sent so far count
  // as taken.
  std::vector<Event> release_all() {
    taken_ = sent_;
    std::vector<Event> all;
    for (auto& entry : held_) all.push_back(std::move(entry.event));
    held_.clear();
    return all;
  }

  bool holding() const { return !held_.empty(); }

 private:
  struct Held {
    Event event;
    std::uint64_t after;  // due once this many keys are taken
    bool motion;
  };
  std::uint64_t sent_ = 0;
  std::uint64_t taken_ = 0;
  std::deque<Held> held_;
};

}  // namespace vemra::shell
