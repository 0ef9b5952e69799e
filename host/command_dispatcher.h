#pragma once

#include <nlohmann/json.hpp>

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/shell/shell_context.h"

namespace vemra {

// Bytes: the bytes the bridge carries beside the JSON text.
enum class ArgType { Text, Boolean, Object, Bytes, Any };

struct ArgSpec {
  const char* key;
  ArgType type;
  bool optional = false;  // a missing key and null are the same: none
};

// A command's arguments after checking: every key of its table present with
// its type; optional ones are null when absent.
class CommandArgs {
 public:
  CommandArgs(nlohmann::json values, shell::BinaryParts bytes)
      : values_(std::move(values)), bytes_(std::move(bytes)) {}
  const std::string& text(const char* key) const {
    return values_.at(key).get_ref<const std::string&>();
  }
  std::optional<std::string> optional_text(const char* key) const;
  bool boolean(const char* key) const { return values_.at(key).get<bool>(); }
  const nlohmann::json& value(const char* key) const { return values_.at(key); }
  // A Bytes argument; null when absent.
  const shell::SealedBytes* bytes(const char* key) const;

 private:
  nlohmann::json values_;
  shell::BinaryParts bytes_;
};

struct CommandCall {
  const CommandArgs& args;
  shell::ShellContext& shell;
};

using CommandResult = std::expected<shell::ReplyValue, std::string>;
using CommandBody = std::function<CommandResult(const CommandCall&)>;

struct CommandSpec {
  const char* name;
  bool asynchronous;
  std::vector<ArgSpec> args;
  CommandBody body;
};

// Checks the arguments against the command's table entry, keeping the values
// it needs without copying them; an error text names the command and the key.
std::expected<CommandArgs, std::string> check_arguments(const CommandSpec& spec,
                                                        nlohmann::json args,
                                                        shell::BinaryParts bytes = {});

// Runs one call: false when the name is none of the commands. Synchronous
// bodies run at once; asynchronous ones on the shell's worker pool. Pass the
// arguments by move: they are never copied. `bytes`: the arguments that came
// as bytes beside the JSON text.
bool dispatch_command(const std::vector<CommandSpec>& commands, const std::string& name,
                      nlohmann::json args, shell::ShellContext& shell, const shell::Reply& reply,
                      shell::BinaryParts bytes = {});

}  // namespace vemra
