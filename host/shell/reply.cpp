#include "host/shell/reply.h"

namespace vemra::shell {

Reply::Reply(Sink sink) : state_(std::make_shared<State>()) {
  state_->sink = std::move(sink);
}

void Reply::resolve(const nlohmann::json& value) const {
  // Invalid UTF-8 in a reply becomes U+FFFD instead of failing the answer.
  answer(true, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Reply::reject(std::string text) const {
  answer(false, std::move(text));
}

void Reply::answer(bool ok, std::string payload) const {
  if (state_->answered.exchange(true)) return;
  state_->sink(ok, std::move(payload));
}

}  // namespace vemra::shell
