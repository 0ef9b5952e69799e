/*
 * Checks how a message from the page becomes a BridgeCall or a refusal text. A message is the
 * window's channel key followed directly by JSON with a command and its arguments. The tests also
 * cover the two things this depends on: the script that receives the key and limits, and the
 * making of the key.
 */
#include "host/shell/bridge_call.h"
#include "host/shell/byte_channel.h"

#include <gtest/gtest.h>

#include <string>

namespace vemra::shell {
namespace {

constexpr std::string_view kKey = "0123456789abcdef0123456789abcdef";
constexpr std::size_t kLimit = 1000;

std::variant<BridgeCall, std::string> read(const std::string& message) {
  return read_bridge_call(message, kKey, kLimit);
}

// Gives "(read)" for a call that was accepted, so a comparison with an expected refusal fails with
// a readable text instead of throwing.
std::string refusal(const std::variant<BridgeCall, std::string>& read) {
  const auto* text = std::get_if<std::string>(&read);
  return text ? *text : "(read)";
}

// Arguments that are not an object, such as the array in the second message, are replaced by an
// empty object, and the call is still read.
TEST(BridgeCall, AKeyedCallIsReadWithItsArguments) {
  const auto call = read(std::string(kKey) + R"({"command":"pick_save","args":{"kind":"xlsx"}})");
  ASSERT_TRUE(std::holds_alternative<BridgeCall>(call)) << refusal(call);
  EXPECT_EQ(std::get<BridgeCall>(call).command, "pick_save");
  EXPECT_EQ(std::get<BridgeCall>(call).args, nlohmann::json({{"kind", "xlsx"}}));
  const auto without_args = read(std::string(kKey) + R"({"command":"finish_close","args":[1]})");
  ASSERT_TRUE(std::holds_alternative<BridgeCall>(without_args));
  EXPECT_EQ(std::get<BridgeCall>(without_args).args, nlohmann::json::object());
}

TEST(BridgeCall, HostileMessagesAreRefusedInOrderOfCost) {
  // 200 arrays inside two objects, well past the 64 levels allowed. The text is valid JSON, so the
  // refusal has to name the depth and not the syntax.
  const std::string deep = std::string(kKey) + R"({"command":"x","args":{"a":)" +
                           std::string(200, '[') + std::string(200, ']') + "}}";
  struct Case {
    std::string message;
    std::string refusal;
  };
  for (const auto& c : {
           // Too long: refused before the key is looked at or anything is parsed.
           Case{std::string(kKey.size() + kLimit + 1, '['), kMessageTooLarge},
           // Another frame does not know the key.
           Case{R"({"command":"list_recent_workbooks","args":{}})", kNotFromThePage},
           Case{"ffffffffffffffffffffffffffffffff{\"command\":\"x\"}", kNotFromThePage},
           Case{deep,
                "The host could not read this request: it is nested more than 64 levels "
                "deep."},
           Case{std::string(kKey) + "{\"command\":",
                "The host could not read this request: it "
                "is not valid JSON text."},
           Case{std::string(kKey) + R"({"command":7})",
                "The host could not read this request: "
                "it is not valid JSON text."},
       }) {
    // Shows just the start of the message on failure, as the first one is over a thousand
    // characters long.
    EXPECT_EQ(refusal(read(c.message)), c.refusal) << c.message.substr(0, 80);
  }
  // Every text begins with an empty key, so a plain prefix check would accept any message here. An
  // empty key has to be refused on its own.
  EXPECT_EQ(refusal(read_bridge_call(R"({"command":"x"})", "", kLimit)), kNotFromThePage)
      << "a window without a key answers nothing";
}

// The key's placeholder stands in the template twice, so this fails if just the first occurrence
// is filled in.
TEST(BridgeCall, TheScriptGetsItsKeyBoundsAndChannel) {
  const auto script = bridge_script(
      "k='@CHANNEL_KEY@'; n=@MESSAGE_LIMIT@; b=@BYTE_LIMIT@; c=@BYTE_CHANNEL@; m='@CHANNEL_KEY@';",
      kKey, kLimit, 2048);
  EXPECT_EQ(script, "k='" + std::string(kKey) + "'; n=1000; b=2048; c=" + kByteChannelGlobal +
                        "; m='" + std::string(kKey) + "';");
}

TEST(BridgeCall, KeysAreFreshRandomHex) {
  const auto first = make_channel_key();
  const auto second = make_channel_key();
  // A key may be missing, so both are checked before they are dereferenced.
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->size(), 32u);
  EXPECT_EQ(first->find_first_not_of("0123456789abcdef"), std::string::npos);
  // 32 hex digits carry 128 bits, so two equal keys by chance are not a practical concern.
  EXPECT_NE(*first, *second);
}

}  // namespace
}  // namespace vemra::shell
