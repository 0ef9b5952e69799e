#include "host/shell/reply.h"

namespace vemra::shell {
namespace {

// Moves the byte values out of an object's top level.
BinaryParts take_binary(nlohmann::json& value) {
  BinaryParts parts;
  if (!value.is_object()) return parts;
  for (auto it = value.begin(); it != value.end();) {
    if (it->is_binary()) {
      parts.emplace_back(it.key(), std::move(it->get_binary()));
      it = value.erase(it);
    } else {
      ++it;
    }
  }
  return parts;
}

}  // namespace

Reply::Reply(Sink sink) : state_(std::make_shared<State>()) {
  state_->sink = std::move(sink);
}

void Reply::resolve(nlohmann::json value) const {
  auto binary = take_binary(value);
  // Invalid UTF-8 in a reply becomes U+FFFD instead of failing the answer.
  answer(true, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
         std::move(binary));
}

void Reply::resolve_value(ReplyValue value) const {
  if (auto* text = std::get_if<JsonText>(&value)) {
    answer(true, std::move(text->text), {});
  } else {
    resolve(std::move(std::get<nlohmann::json>(value)));
  }
}

void Reply::reject(std::string text) const {
  answer(false, std::move(text), {});
}

void Reply::answer(bool ok, std::string payload, BinaryParts binary) const {
  if (state_->answered.exchange(true)) return;
  state_->sink(ok, std::move(payload), std::move(binary));
}

}  // namespace vemra::shell
