#include "host/app_config.h"

#include "host/file_registry.h"
#include "host/workbook_writer.h"

namespace vemra {
namespace {

// The largest legitimate message is a workbook's Base64 text with its command
// around it; a mebibyte covers the rest.
constexpr std::size_t kMaxBridgeMessageLength = kMaxBase64Length + 1024 * 1024;

// A paste takes at most 100,000 cells. A copy of several ranges puts an
// empty line (one value more) between ranges, so a text of more than twice
// that many values is past any paste; a workbook's bound caps the bytes.
constexpr shell::ClipboardLimits kClipboardLimits{.bytes = kWorkbookSizeLimit, .values = 200'000};

}  // namespace

shell::ShellConfig make_shell_config() {
  shell::ShellConfig config;
  config.application_id = kApplicationId;
  config.scheme = "vemra";
  config.host = "app";
  config.window = shell::WindowConfig{
      .label = "main",
      .title = kDisplayName,
      .page = kStartPage,
      .page_query = {},
      .width = 1440,
      .height = 900,
      .min_width = 750,
      .min_height = 560,
      .background = {0x20, 0x27, 0x23, 0xff},
  };
  // The shell appends the bundled script hashes to script-src.
  config.content_security_policy =
      "default-src 'self'; "
      "connect-src 'self'; "
      "img-src 'self' data: blob:; "
      "font-src 'self' data:; "
      "media-src 'self' blob: data:; "
      "style-src 'self' 'unsafe-inline'; "
      "script-src 'self'; "
      "object-src 'none'; "
      "frame-src blob:; "
      "base-uri 'none'; "
      "form-action 'none'";
  config.capabilities = {shell::Capability{
      .identifier = "workbook",
      .windows = {"main"},
      .shell_commands = {shell::kClipboardRead, shell::kClipboardReadText,
                         shell::kClipboardWriteText, shell::kOpenExternalUrl},
      .message_dialogs = true,
  }};
  config.max_message_length = kMaxBridgeMessageLength;
  config.max_message_bytes = kWorkbookSizeLimit;
  config.clipboard_limits = kClipboardLimits;
  config.developer_tools = false;
  return config;
}

}  // namespace vemra
