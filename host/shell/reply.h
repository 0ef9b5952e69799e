#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vemra::shell {

// A reply already written out as JSON text, so a large one is never held as a
// JSON tree as well.
struct JsonText {
  std::string text;
};

// What a command answers: a JSON value, whose byte values (JSON binary) at the
// top level of an object travel beside the text as bytes, or JSON text.
using ReplyValue = std::variant<nlohmann::json, JsonText>;

// Bytes that travel beside a reply's JSON text, by the key they take in the
// page's value.
using BinaryParts = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// Answers one page call exactly once, from any thread: with a JSON value, or
// with one plain text that rejects the page's promise.
class Reply {
 public:
  // Receives true, the JSON text and its byte parts; or false and the rejection text.
  using Sink = std::function<void(bool ok, std::string payload, BinaryParts binary)>;

  explicit Reply(Sink sink);

  void resolve(nlohmann::json value) const;
  void resolve_value(ReplyValue value) const;
  void reject(std::string text) const;

 private:
  struct State {
    Sink sink;
    std::atomic<bool> answered{false};
  };
  void answer(bool ok, std::string payload, BinaryParts binary) const;
  std::shared_ptr<State> state_;
};

}  // namespace vemra::shell
