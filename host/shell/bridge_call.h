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

// The bridge's page script with its channel key, message and byte bounds
// and the name of the extension's global filled in.
std::string bridge_script(std::string_view source, std::string_view channel_key,
                          std::size_t max_length, std::size_t max_bytes);

// Reads one bridge message: the channel key, then the call as JSON text.
// Checks are ordered from cheap to costly so a hostile message is refused
// before it is parsed; answers the call or the rejection text.
std::variant<BridgeCall, std::string> read_bridge_call(std::string_view message,
                                                       std::string_view channel_key,
                                                       std::size_t max_length);

inline constexpr const char* kMessageTooLarge =
    "This request is too large for the host; nothing was done.";
inline constexpr const char* kNotFromThePage = "This page may not call the host.";
inline constexpr const char* kNoRandomness = "The system's randomness is unavailable.";
inline constexpr const char* kMalformedBytes =
    "The bytes of this request could not be read; nothing was done.";

}  // namespace vemra::shell
