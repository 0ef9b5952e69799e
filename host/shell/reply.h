#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "host/shell/sealed_bytes.h"

namespace vemra::shell {

// Bytes that travel beside a call's or a reply's JSON text, by the key they
// take in the arguments or in the page's value.
using BinaryParts = std::vector<std::pair<std::string, SealedBytes>>;

// A JSON object and bytes that join it as further keys in the page's value.
struct JsonWithBytes {
  nlohmann::json value;
  BinaryParts bytes;
};

// What a command answers: a JSON value, or a JSON object with bytes.
using ReplyValue = std::variant<nlohmann::json, JsonWithBytes>;

// Answers one page call exactly once, from any thread: with a JSON value, or
// with one plain text that rejects the page's promise.
class Reply {
 public:
  // Receives true, the JSON text and its byte parts; or false and the rejection text.
  using Sink = std::function<void(bool ok, std::string payload, BinaryParts binary)>;

  explicit Reply(Sink sink);

  void resolve(const nlohmann::json& value, BinaryParts bytes = {}) const;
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
