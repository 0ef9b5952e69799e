#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>

namespace vemra::shell {

// The last key presses the view received. The view hands a key the page did
// not handle back to the window, which brings the same press round to the view
// again; it must not count as a second key.
class SeenKeys {
 public:
  struct Key {
    std::uint32_t time = 0;   // the window system's; 0 for a made-up event
    std::uint32_t code = 0;   // hardware key code
    std::uint32_t state = 0;  // modifiers
    auto operator<=>(const Key&) const = default;
  };

  // Whether the press is new, and remembers it. A press without a time (made
  // up, not from the window system) cannot be told from another: always new.
  bool first_sight(const Key& key) {
    if (key.time == 0) return true;
    for (const auto& seen : seen_) {
      if (seen == key) return false;
    }
    seen_[next_] = key;
    next_ = (next_ + 1) % seen_.size();
    return true;
  }

 private:
  // More than the view ever has unanswered: a key comes round again right
  // after the page answered it.
  std::array<Key, 64> seen_{};
  std::size_t next_ = 0;
};

}  // namespace vemra::shell
