/*
 * Finds a command by name in a table, checks the call's arguments against its entry and turns the
 * body's outcome into one reply. Checking moves the values into a CommandArgs that holds an entry
 * for every key in the table, which lets bodies read them without testing for presence. A
 * synchronous body has been answered when dispatch_command returns; an asynchronous one is
 * answered later from a worker.
 */
#include "host/command_dispatcher.h"

#include <algorithm>
#include <memory>

namespace vemra {
namespace {

const char* type_name(ArgType type) {
  switch (type) {
    case ArgType::Text:
      return "a text";
    case ArgType::Boolean:
      return "a boolean";
    case ArgType::Object:
      return "an object";
    case ArgType::Bytes:
      return "bytes";
    case ArgType::Any:
      return "a value";
  }
  return "a value";
}

bool has_type(const nlohmann::json& value, ArgType type) {
  switch (type) {
    case ArgType::Text:
      return value.is_string();
    case ArgType::Boolean:
      return value.is_boolean();
    case ArgType::Object:
      return value.is_object();
    case ArgType::Bytes:
      return false;  // bytes come beside the JSON text, never in it
    case ArgType::Any:
      return true;
  }
  return false;
}

// Runs a body; an exception inside it becomes its failure text.
CommandResult run_body(const CommandSpec& spec, const CommandArgs& args,
                       shell::ShellContext& shell) {
  try {
    return spec.body(CommandCall{args, shell});
  } catch (const std::exception& error) {
    return std::unexpected(error.what());
  }
}

// Takes the result by value so that a large reply or error text can be moved out of it.
void answer(const shell::Reply& reply, CommandResult result) {
  result ? reply.resolve_value(std::move(result).value()) : reply.reject(std::move(result).error());
}

}  // namespace

// A key that is not in the command's table makes at() throw, which run_body turns into a failure
// text; an optional key that was not sent is stored as null and gives none.
std::optional<std::string> CommandArgs::optional_text(const char* key) const {
  const auto& value = values_.at(key);
  if (value.is_null()) return std::nullopt;
  return value.get<std::string>();
}

// The pointer leads into this object and must not be used after it is gone.
const shell::SealedBytes* CommandArgs::bytes(const char* key) const {
  const auto found = std::find_if(bytes_.begin(), bytes_.end(),
                                  [key](const auto& part) { return part.first == key; });
  return found == bytes_.end() ? nullptr : &found->second;
}

std::expected<CommandArgs, std::string> check_arguments(const CommandSpec& spec,
                                                        nlohmann::json args,
                                                        shell::BinaryParts bytes) {
  const auto sent_bytes = [&bytes](const char* key) {
    return std::find_if(bytes.begin(), bytes.end(),
                        [key](const auto& part) { return part.first == key; });
  };
  // This first pass only checks. Nothing is moved out until all arguments have passed, so the
  // second pass cannot stop halfway.
  for (const auto& arg : spec.args) {
    const auto found = args.find(arg.key);  // none unless an object
    const bool as_bytes = sent_bytes(arg.key) != bytes.end();
    const bool present = as_bytes || found != args.end();
    // The order of the tests keeps `found` from being dereferenced when the key is missing. A null
    // counts as absent for an optional argument alone; for a required one it goes on to the type
    // check, where Any accepts it and Text does not.
    const bool absent = !present || (arg.optional && !as_bytes && found->is_null());
    if (absent && !arg.optional) {
      return std::unexpected("invalid args for command `" + std::string(spec.name) +
                             "`: missing required key `" + arg.key + "`");
    }
    if (absent) continue;
    // Bytes sent for a Text key fail, and so does a JSON value for a Bytes key.
    if (as_bytes ? arg.type != ArgType::Bytes : !has_type(*found, arg.type)) {
      return std::unexpected("invalid args `" + std::string(arg.key) + "` for command `" +
                             spec.name + "`: expected " + type_name(arg.type));
    }
  }
  nlohmann::json checked = nlohmann::json::object();
  shell::BinaryParts checked_bytes;
  // Walking the table rather than the sent values drops keys that the command does not declare.
  for (const auto& arg : spec.args) {
    if (const auto part = sent_bytes(arg.key); part != bytes.end()) {
      checked_bytes.push_back(std::move(*part));
      // The null entry keeps the key present for value(), while the content is reached through
      // bytes(). Bytes win over a JSON value sent under the same key.
      checked[arg.key] = nullptr;
      continue;
    }
    const auto found = args.find(arg.key);
    checked[arg.key] = found != args.end() ? std::move(*found) : nlohmann::json();
  }
  return CommandArgs(std::move(checked), std::move(checked_bytes));
}

bool dispatch_command(const std::vector<CommandSpec>& commands, const std::string& name,
                      nlohmann::json args, shell::ShellContext& shell, const shell::Reply& reply,
                      shell::BinaryParts bytes) {
  const auto spec = std::find_if(commands.begin(), commands.end(),
                                 [&](const CommandSpec& command) { return name == command.name; });
  // The reply is still unanswered here; every later path answers it or hands it to a worker.
  if (spec == commands.end()) return false;
  auto checked = check_arguments(*spec, std::move(args), std::move(bytes));
  if (!checked) {
    reply.reject(checked.error());
    return true;
  }
  // The worker may run after this function has returned, so the task shares ownership of the
  // arguments; copying the task then does not copy them.
  auto arguments = std::make_shared<CommandArgs>(std::move(checked).value());
  if (!spec->asynchronous) {
    answer(reply, run_body(*spec, *arguments, shell));
    return true;
  }
  // The command and the shell are captured by reference and must outlive the task, so the command
  // list must not be a temporary or change while a body may run.
  shell.spawn([&command = *spec, arguments, &shell, reply] {
    answer(reply, run_body(command, *arguments, shell));
  });
  return true;
}

}  // namespace vemra
