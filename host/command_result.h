#pragma once

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace vemra {

// What a native command answers: one JSON reply, or one plain error text that
// the page receives as the rejection itself.
class CommandResult {
 public:
  static CommandResult ok(nlohmann::json reply) { return CommandResult(std::move(reply), {}); }
  static CommandResult fail(std::string error) {
    return CommandResult(std::nullopt, std::move(error));
  }

  bool succeeded() const { return reply_.has_value(); }
  const nlohmann::json& reply() const { return *reply_; }
  const std::string& error() const { return error_; }

 private:
  CommandResult(std::optional<nlohmann::json> reply, std::string error)
      : reply_(std::move(reply)), error_(std::move(error)) {}

  std::optional<nlohmann::json> reply_;
  std::string error_;
};

}  // namespace vemra
