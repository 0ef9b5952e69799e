#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace vemra::shell {

// Answers one page call exactly once, from any thread: with a JSON value, or
// with one plain text that rejects the page's promise.
class Reply {
 public:
  // Receives true and the JSON text, or false and the rejection text.
  using Sink = std::function<void(bool ok, std::string payload)>;

  explicit Reply(Sink sink);

  void resolve(const nlohmann::json& value) const;
  void reject(std::string text) const;

 private:
  struct State {
    Sink sink;
    std::atomic<bool> answered{false};
  };
  void answer(bool ok, std::string payload) const;
  std::shared_ptr<State> state_;
};

}  // namespace vemra::shell
