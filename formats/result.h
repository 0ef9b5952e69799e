#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace vemra::formats {

// A failure is one English text for the user; callers pass it on unchanged.
struct Failure {
  std::string message;
};

// A value or the text of why there is none. Nothing in this library throws
// across its public functions; every outcome travels as one of these.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Failure failure) : state_(std::move(failure)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T& value() & { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const std::string& error() const { return std::get<Failure>(state_).message; }

 private:
  std::variant<T, Failure> state_;
};

// Success is no text; a failure is its message.
using Status = std::optional<std::string>;

}  // namespace vemra::formats
