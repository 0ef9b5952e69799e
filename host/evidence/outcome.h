#pragma once

#include <optional>
#include <string>
#include <utility>

namespace vemra::evidence {

// A value or the plain error text that explains why there is none.
template <typename T>
class Outcome {
 public:
  static Outcome ok(T value) { return Outcome(std::move(value), {}); }
  static Outcome fail(std::string error) { return Outcome(std::nullopt, std::move(error)); }

  bool has_value() const { return value_.has_value(); }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  const std::string& error() const { return error_; }

 private:
  Outcome(std::optional<T> value, std::string error)
      : value_(std::move(value)), error_(std::move(error)) {}

  std::optional<T> value_;
  std::string error_;
};

}  // namespace vemra::evidence
