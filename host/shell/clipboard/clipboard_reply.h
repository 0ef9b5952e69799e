#pragma once

#include <expected>
#include <string>

#include "host/shell/clipboard/clipboard_content.h"
#include "host/shell/reply.h"

namespace vemra::shell {

// What clipboard_read answers: {"flavour": "text" or "html"} with the bytes
// beside it as "content"; {"flavour": "none"} when the clipboard holds
// neither; {"flavour", "refused": "too-large" or "too-many-values", "limit"}
// when what it held was past a limit.
ReplyValue clipboard_read_reply(ClipboardContent content, const ClipboardLimits& limits);

// What clipboard_read_text answers: the text, or why there is none.
std::expected<std::string, std::string> clipboard_text_reply(const ClipboardContent& content,
                                                             const ClipboardLimits& limits);

}  // namespace vemra::shell
