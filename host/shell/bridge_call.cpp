/*
 * Sets up and reads the page's calls to the host. A random key is drawn and written into the
 * bridge script together with the limits; a message must then begin with that same key, followed
 * by JSON text. Reading strips the key, parses the rest with the depth bound and answers either
 * the command with its arguments or a text saying why the message was refused.
 */
#include "host/shell/bridge_call.h"

#include <sys/random.h>

#include <array>
#include <cerrno>

#include "host/shell/bounded_json.h"
#include "host/shell/byte_channel.h"

namespace vemra::shell {
namespace {

constexpr std::size_t kChannelKeyBytes = 16;
constexpr std::string_view kKeyPlaceholder = "@CHANNEL_KEY@";
constexpr std::string_view kLimitPlaceholder = "@MESSAGE_LIMIT@";
constexpr std::string_view kByteLimitPlaceholder = "@BYTE_LIMIT@";
constexpr std::string_view kChannelPlaceholder = "@BYTE_CHANNEL@";
constexpr const char* kNotJson = "The host could not read this request: it is not valid JSON text.";

void replace_all(std::string& text, std::string_view placeholder, std::string_view value) {
  // The search goes on behind the inserted value, so a value that contains the placeholder cannot
  // make this loop forever.
  for (auto at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

}  // namespace

std::optional<std::string> make_channel_key() {
  std::array<unsigned char, kChannelKeyBytes> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const auto got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    // A signal may interrupt the call before any byte came, and it may also bring fewer bytes than
    // asked; both go round again for the rest. Other failures give no key, not a partly filled
    // one.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    filled += static_cast<std::size_t>(got);
  }
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string key;
  for (const unsigned char byte : bytes) {
    // High half first: byte 0xA7 becomes "a7", so 16 bytes make 32 characters.
    key += kHex[byte >> 4];
    key += kHex[byte & 15];
  }
  return key;
}

std::string bridge_script(std::string_view source, std::string_view channel_key,
                          std::size_t max_length, std::size_t max_bytes) {
  std::string script(source);
  replace_all(script, kKeyPlaceholder, channel_key);
  replace_all(script, kLimitPlaceholder, std::to_string(max_length));
  replace_all(script, kByteLimitPlaceholder, std::to_string(max_bytes));
  replace_all(script, kChannelPlaceholder, kByteChannelGlobal);
  return script;
}

std::variant<BridgeCall, std::string> read_bridge_call(std::string_view message,
                                                       std::string_view channel_key,
                                                       std::size_t max_length) {
  // The key does not count against max_length: with a 32-character key and a max_length of 1000,
  // 1032 bytes pass and 1033 do not.
  if (message.size() > channel_key.size() + max_length) return kMessageTooLarge;
  // Only the top frame's bridge knows the key; other frames' messages end here.
  if (channel_key.empty() || !message.starts_with(channel_key)) return kNotFromThePage;
  message.remove_prefix(channel_key.size());
  auto parsed = parse_bounded_json(message);
  if (parsed.fault == JsonFault::TooDeep) {
    return "The host could not read this request: it is nested more than " +
           std::to_string(kMaxJsonDepth) + " levels deep.";
  }
  auto& call = parsed.value;
  if (!parsed.ok() || !call.is_object()) return kNotJson;
  const auto command = call.find("command");
  if (command == call.end() || !command->is_string()) return kNotJson;
  BridgeCall read{std::move(command->get_ref<std::string&>()), nlohmann::json::object()};
  const auto args = call.find("args");
  // Missing arguments, or ones that are not an object, leave the empty object in place; the call
  // still goes through.
  if (args != call.end() && args->is_object()) read.args = std::move(*args);
  return read;
}

}  // namespace vemra::shell
