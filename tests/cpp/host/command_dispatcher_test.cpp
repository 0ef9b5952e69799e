#include "host/command_dispatcher.h"

#include <gtest/gtest.h>

#include "fake_shell_context.h"
#include "host/commands.h"
#include "host/editor_state.h"
#include "sealed_test_bytes.h"

namespace vemra {
namespace {

using testing::CapturedReply;
using testing::FakeShellContext;

struct DispatchCase {
  const char* name;
  const char* command;
  const char* args;
  bool handled;
  bool ok;
  const char* payload_part;
};

class DispatchTable : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(DispatchTable, ChecksNamesAndArgumentsBeforeTheBodyRuns) {
  const auto& c = GetParam();
  FakeShellContext shell;
  auto state = std::make_shared<EditorState>();
  shell.manage(state);
  CapturedReply captured;
  const bool handled =
      handle_program_command(c.command, nlohmann::json::parse(c.args), shell, captured.reply());
  EXPECT_EQ(handled, c.handled);
  if (!c.handled) {
    EXPECT_FALSE(captured.answered);
    return;
  }
  ASSERT_TRUE(captured.answered);
  EXPECT_EQ(captured.ok, c.ok) << captured.payload;
  EXPECT_NE(captured.payload.find(c.payload_part), std::string::npos) << captured.payload;
  if (!c.ok) {
    EXPECT_FALSE(state->dirty.load());
    EXPECT_TRUE(shell.titles.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DispatchTable,
    ::testing::Values(DispatchCase{"unknown", "Set_Workbook_Dirty", R"({"dirty":true,"title":"x"})",
                                   false, false, ""},
                      DispatchCase{"text_for_bool", "set_workbook_dirty",
                                   R"({"dirty":"true","title":"x"})", true, false, "`dirty`"},
                      DispatchCase{"missing_key", "set_workbook_dirty", R"({"dirty":true})", true,
                                   false, "set_workbook_dirty"},
                      DispatchCase{"well_formed", "set_workbook_dirty",
                                   R"({"dirty":true,"title":"Book1 *"})", true, true, "null"},
                      DispatchCase{"null_for_required", "record_recent_workbook",
                                   R"({"token":null})", true, false, "`token`"},
                      DispatchCase{"number_for_text", "evidence_sign",
                                   R"({"signerId":"a","payload":3})", true, false, "`payload`"},
                      DispatchCase{"number_for_optional_text", "evidence_identity",
                                   R"({"signerId":5})", true, false, "`signerId`"},
                      DispatchCase{"missing_texts", "evidence_verify", R"({"publicKey":"k"})", true,
                                   false, "`signature`"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandDispatcher, OptionalKeyMissingOrNullAreTheSame) {
  const CommandSpec spec{
      "pick_save",
      true,
      {{"kind", ArgType::Text}, {"title", ArgType::Text}, {"protectToken", ArgType::Text, true}},
      {}};
  for (const auto* args :
       {R"({"kind":"ods","title":"T"})", R"({"kind":"ods","title":"T","protectToken":null})"}) {
    auto checked = check_arguments(spec, nlohmann::json::parse(args));
    ASSERT_TRUE(checked.has_value()) << args;
    EXPECT_FALSE(checked.value().optional_text("protectToken").has_value());
  }
  auto wrong = check_arguments(
      spec, nlohmann::json::parse(R"({"kind":"ods","title":"T","protectToken":5})"));
  ASSERT_FALSE(wrong.has_value());
  EXPECT_NE(wrong.error().find("protectToken"), std::string::npos);
}

TEST(CommandDispatcher, BytesBesideTheTextFillOnlyBytesArguments) {
  const CommandSpec spec{
      "write", true, {{"token", ArgType::Text}, {"bytes", ArgType::Bytes, true}}, {}};
  const auto token = nlohmann::json::parse(R"({"token":"t"})");
  const auto sent = [] { return shell::BinaryParts{{"bytes", testing::sealed("ab")}}; };
  const auto taken = check_arguments(spec, token, sent());
  ASSERT_TRUE(taken.has_value());
  ASSERT_NE(taken->bytes("bytes"), nullptr);
  EXPECT_EQ(taken->bytes("bytes")->size(), 2u);
  EXPECT_EQ(check_arguments(spec, token)->bytes("bytes"), nullptr) << "absent";
  EXPECT_EQ(
      check_arguments(spec, nlohmann::json::parse(R"({"token":"t","bytes":null})"))->bytes("bytes"),
      nullptr)
      << "null is absent";
  struct Case {
    const char* what;
    const char* args;
    shell::BinaryParts bytes;
    const char* refusal;
  };
  const Case refused[] = {
      {"bytes for a text", "{}", {{"token", testing::sealed("t")}}, "`token`"},
      {"a JSON value for bytes", R"({"token":"t","bytes":[1,2]})", {}, "`bytes`"},
      {"a JSON text for bytes", R"({"token":"t","bytes":"YWI="})", {}, "`bytes`"},
  };
  for (const auto& c : refused) {
    const auto checked = check_arguments(spec, nlohmann::json::parse(c.args), c.bytes);
    ASSERT_FALSE(checked.has_value()) << c.what;
    EXPECT_NE(checked.error().find(c.refusal), std::string::npos)
        << c.what << ": " << checked.error();
  }
}

TEST(CommandDispatcher, AsynchronousCommandsRunOnTheWorkerPool) {
  FakeShellContext shell;
  int ran = 0;
  const std::vector<CommandSpec> commands{{"slow",
                                           true,
                                           {},
                                           [&](const CommandCall&) {
                                             ++ran;
                                             return 42;
                                           }},
                                          {"quick", false, {}, [&](const CommandCall&) {
                                             ++ran;
                                             return 7;
                                           }}};
  CapturedReply slow;
  CapturedReply quick;
  EXPECT_TRUE(dispatch_command(commands, "slow", nlohmann::json::object(), shell, slow.reply()));
  EXPECT_TRUE(dispatch_command(commands, "quick", nlohmann::json::object(), shell, quick.reply()));
  EXPECT_EQ(shell.spawned, 1);
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(slow.payload, "42");
  EXPECT_EQ(quick.payload, "7");
}

TEST(CommandDispatcher, ABodyThatThrowsFailsWithItsTextAndLeavesItsLockUsable) {
  FakeShellContext shell;
  Guarded<int> guarded(41);
  const std::vector<CommandSpec> commands{
      {"breaks",
       false,
       {},
       [&](const CommandCall&) -> std::expected<nlohmann::json, std::string> {
         auto held = guarded.lock();
         throw std::runtime_error("disk vanished");
       }},
      {"uses", false, {}, [&](const CommandCall&) {
         auto held = guarded.lock();
         return ++*held;
       }}};
  CapturedReply first;
  dispatch_command(commands, "breaks", {}, shell, first.reply());
  EXPECT_FALSE(first.ok);
  EXPECT_EQ(first.payload, "disk vanished");
  CapturedReply second;
  dispatch_command(commands, "uses", {}, shell, second.reply());
  EXPECT_TRUE(second.ok);
  EXPECT_EQ(second.payload, "42");
}

TEST(CommandDispatcher, EveryCommandOfTheProtocolIsRegisteredOnce) {
  const std::vector<std::string> expected{
      "pick_workbook",     "open_recent_workbook",  "launch_workbook",        "pick_save",
      "write_workbook",    "list_recent_workbooks", "record_recent_workbook", "set_workbook_dirty",
      "finish_close",      "prepare_print",         "preferences_read",       "unreadable_settings",
      "preferences_write", "evidence_identity",     "evidence_sign",          "evidence_verify"};
  // Dialogs and every command that writes and flushes a file run off the window's thread.
  const std::vector<std::string> expected_on_pool{
      "pick_workbook",     "open_recent_workbook", "launch_workbook",
      "pick_save",         "write_workbook",       "record_recent_workbook",
      "preferences_write", "evidence_identity",    "evidence_sign"};
  std::vector<std::string> names;
  std::vector<std::string> on_pool;
  for (const auto& spec : program_commands()) {
    names.emplace_back(spec.name);
    if (spec.asynchronous) on_pool.emplace_back(spec.name);
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(on_pool, expected_on_pool);
}

}  // namespace
}  // namespace vemra
