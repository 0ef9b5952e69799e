#pragma once

#include <expected>
#include <string>

namespace vemra::testing_support {

// The failure text of a result, or "" when it succeeded: one value to compare,
// whichever way the call went.
template <typename T>
std::string failure_text(const std::expected<T, std::string>& result) {
  return result ? std::string() : result.error();
}

}  // namespace vemra::testing_support
