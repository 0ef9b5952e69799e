#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vemra::shell {

// One call from the page's bridge: the command name and its arguments object.
struct BridgeCall {
  std::string command;
  nlohmann::json args;
};

// A fresh random key for the bridge of one window; none when the system's
// randomness fails.
std::optional<std::string> make_channel_key();

// The bridge's page script with its channel key and message bound filled in.
std::string bridge_script(std::string_view source, std::string_view channel_key,
                          std::size_t max_length);

// Reads one bridge message: the channel key, then the call as JSON text.
// Checks are ordered from cheap to costly so a hostile message is refused
// before it is parsed; answers the call or the rejection text.
std::variant<BridgeCall, std::string> read_bridge_call(std::string_view message,
                                                       std::string_view channel_key,
                                                       std::size_t max_length);

inline constexpr const char* kMessageTooLarge =
    "This request is too large for the host; nothing was done.";
inline constexpr const char* kNotFromThePage = "This page may not call the host.";
// Our scheme's folder of byte replies, fetched once by the page's bridge.
inline constexpr const char* kByteReplyFolder = "__bytes/";
// Our scheme's folder the page's bridge posts byte arguments to, each to a
// one-time name that the bridge's own call reserves first.
inline constexpr const char* kUploadFolder = "__upload/";
inline constexpr const char* kReserveUpload = "__reserve_upload";
inline constexpr const char* kNoRandomness = "The system's randomness is unavailable.";
inline constexpr const char* kMalformedBytes =
    "The bytes of this request could not be read; nothing was done.";

}  // namespace vemra::shell
