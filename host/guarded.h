#pragma once

#include <mutex>
#include <utility>
#include <variant>

namespace vemra {

// A value that is only reached while holding its mutex. A holder that fails
// by an exception releases the lock like any other: command bodies change
// shared state in one step after their checks, so nothing is left half done.
template <typename T = std::monostate>
class Guarded {
 public:
  class Lock {
   public:
    explicit Lock(Guarded& owner) : owner_(owner), hold_(owner.mutex_) {}
    T& operator*() { return owner_.value_; }
    T* operator->() { return &owner_.value_; }

   private:
    Guarded& owner_;
    std::unique_lock<std::mutex> hold_;
  };

  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}

  [[nodiscard]] Lock lock() { return Lock(*this); }

 private:
  std::mutex mutex_;
  T value_{};
};

}  // namespace vemra
