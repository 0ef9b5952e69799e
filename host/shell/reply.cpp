#include "host/shell/reply.h"

#include <glib.h>

#include "host/shell/glib_handles.h"

namespace vemra::shell {

Reply::Reply(Sink sink) : state_(std::make_shared<State>()) {
  state_->sink = std::move(sink);
}

void Reply::resolve(const nlohmann::json& value, BinaryParts bytes) const {
  // Invalid UTF-8 in a reply becomes U+FFFD instead of failing the answer.
  answer(true, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
         std::move(bytes));
}

void Reply::resolve_value(ReplyValue value) const {
  if (auto* with_bytes = std::get_if<JsonWithBytes>(&value)) {
    resolve(with_bytes->value, std::move(with_bytes->bytes));
  } else {
    resolve(std::get<nlohmann::json>(value));
  }
}

void Reply::reject(std::string text) const {
  // The window hands a rejection to the page as text; one that is not UTF-8
  // would arrive as no answer at all, as if the call had succeeded.
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    GCharPtr valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
    text = valid.get();
  }
  answer(false, std::move(text), {});
}

void Reply::answer(bool ok, std::string payload, BinaryParts binary) const {
  if (state_->answered.exchange(true)) return;
  state_->sink(ok, std::move(payload), std::move(binary));
}

}  // namespace vemra::shell
