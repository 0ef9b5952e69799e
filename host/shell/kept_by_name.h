#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <utility>

namespace vemra::shell {

// Values kept under one-time names until taken, at most `most_kept` at once:
// keeping one more drops the oldest, so values nobody comes for cannot pile
// up. Main thread only.
template <class Value>
class KeptByName {
 public:
  explicit KeptByName(std::size_t most_kept) : most_kept_(most_kept) {}

  void keep(std::string name, Value value) {
    while (!entries_.empty() && entries_.size() >= most_kept_) entries_.pop_front();
    entries_.emplace_back(std::move(name), std::move(value));
  }

  // The value kept under the name, left in place; null when there is none.
  Value* find(const std::string& name) {
    const auto entry = position(name);
    return entry == entries_.end() ? nullptr : &entry->second;
  }

  // The value kept under the name, handed out once.
  std::optional<Value> take(const std::string& name) {
    const auto entry = position(name);
    if (entry == entries_.end()) return std::nullopt;
    auto value = std::move(entry->second);
    entries_.erase(entry);
    return value;
  }

  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

 private:
  using Entries = std::deque<std::pair<std::string, Value>>;

  typename Entries::iterator position(const std::string& name) {
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
      if (entry->first == name) return entry;
    }
    return entries_.end();
  }

  std::size_t most_kept_;
  Entries entries_;  // oldest first
};

}  // namespace vemra::shell
