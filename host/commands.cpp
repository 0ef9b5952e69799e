/*
 * Holds the table that ties each command name to its argument types, its way of running and the
 * function that does the work. handle_program_command passes a call to dispatch_command with this
 * table, which checks the arguments before a body sees them. The bodies are thin: they fetch
 * shared state from the shell, read the checked arguments and forward both. Those marked kAsync
 * run on the worker pool, so state they share with synchronous commands has to be fit for use from
 * several threads.
 */
#include "host/commands.h"

#include "host/app_config.h"
#include "host/close_guard.h"
#include "host/editor_state.h"
#include "host/evidence/evidence_commands.h"
#include "host/open_workbook.h"
#include "host/print_setup.h"
#include "host/recent_workbooks.h"
#include "host/save_destination.h"
#include "host/settings_file.h"
#include "host/workbook_writer.h"

namespace vemra {
namespace {

// Wraps a body that needs the configuration folder. The folder is looked up on each call, not when
// the table is built, and a failed lookup becomes the command's error without the body running.
template <typename Body>
CommandBody with_config_dir(Body body) {
  return [body](const CommandCall& call) -> std::expected<nlohmann::json, std::string> {
    const auto dir = call.shell.config_dir();
    if (!dir) return std::unexpected(dir.error());
    return body(*dir, call);
  };
}

// Each entry lists name, run mode, arguments and body, in the order of CommandSpec's fields. A key
// read in a body must also stand in its argument list with the matching type, or the read throws
// and the command fails. A third value of true in an argument marks it optional.
std::vector<CommandSpec> build_commands() {
  constexpr bool kAsync = true;
  constexpr bool kSync = false;
  return {
      {"pick_workbook",
       kAsync,
       {},
       [](const CommandCall& call) {
         return pick_workbook(call.shell.state<EditorState>(), call.shell);
       }},
      {"open_recent_workbook",
       kAsync,
       {{"path", ArgType::Text}},
       [](const CommandCall& call) {
         return open_recent_workbook(call.shell.state<EditorState>(), call.shell,
                                     call.args.text("path"));
       }},
      {"launch_workbook",
       kAsync,
       {},
       [](const CommandCall& call) { return launch_workbook(call.shell.state<EditorState>()); }},
      {"pick_save",
       kAsync,
       {{"kind", ArgType::Text}, {"title", ArgType::Text}, {"protectToken", ArgType::Text, true}},
       [](const CommandCall& call) {
         // A missing or null protectToken arrives as none, whereas an empty text stays an empty
         // text.
         return pick_save(call.shell.state<EditorState>(), call.shell, call.args.text("kind"),
                          call.args.text("title"), call.args.optional_text("protectToken"));
       }},
      {"write_workbook",
       kAsync,
       {{"token", ArgType::Text},
        {"data", ArgType::Object, true},
        {"bytes", ArgType::Bytes, true},
        {"bytesBase64", ArgType::Text, true}},
       [](const CommandCall& call) {
         // The page's sealed file or a view of the Base64 text, so a large
         // workbook's bytes are not copied into the host.
         const auto* bytes = call.args.bytes("bytes");
         // Reading this as a plain value works even when the key was not sent, because the checked
         // arguments then hold null; text() would throw on it.
         const auto& base64 = call.args.value("bytesBase64");
         FileData file;
         // Sealed bytes take precedence when both forms are sent. With neither, `file` keeps its
         // default value and is passed on like that.
         if (bytes) {
           file = *bytes;
         } else if (!base64.is_null()) {
           // The view points into the string held by the call's arguments, so it is valid only
           // while they live. Taking the string by reference matters: a view of a copy would
           // dangle once the statement ends.
           file = std::string_view(base64.get_ref<const std::string&>());
         }
         // "data" is optional too and is handed over as JSON null when the page leaves it out.
         return write_workbook_file(call.shell.state<EditorState>(), call.args.text("token"),
                                    call.args.value("data"), file);
       }},
      {"list_recent_workbooks",
       kSync,
       {},
       [](const CommandCall& call) { return list_recent_workbooks(call.shell); }},
      {"record_recent_workbook",
       kAsync,
       {{"token", ArgType::Text}},
       [](const CommandCall& call) {
         return record_recent_workbook(call.shell.state<EditorState>(), call.shell,
                                       call.args.text("token"));
       }},
      {"set_workbook_dirty",
       kSync,
       {{"dirty", ArgType::Boolean}, {"title", ArgType::Text}},
       [](const CommandCall& call) {
         // Being synchronous, this stores the flag before the dispatch returns, so a close request
         // handled afterwards sees the new value in close_guard.
         return set_workbook_dirty(call.shell.state<EditorState>(), call.shell,
                                   call.args.boolean("dirty"), call.args.text("title"));
       }},
      {"finish_close",
       kSync,
       {},
       [](const CommandCall& call) {
         // The flag that close_guard tests is cleared before the window is asked to close; in the
         // other order the guard could still see unsaved changes and refuse.
         return finish_close(call.shell.state<EditorState>(), call.shell);
       }},
      {"prepare_print",
       kSync,
       {{"paperSize", ArgType::Text},
        {"orientation", ArgType::Text},
        {"fileTitle", ArgType::Text},
        {"pdf", ArgType::Boolean}},
       [](const CommandCall& call) -> CommandResult {
         // The braces fill the setup by position, so these four values must stay in the order that
         // prepare_print's parameter expects. Two texts swapped here would still compile.
         return prepare_print(call.shell,
                              {call.args.text("paperSize"), call.args.text("orientation"),
                               call.args.text("fileTitle"), call.args.boolean("pdf")});
       }},
      {"preferences_read",
       kSync,
       {},
       with_config_dir([](const std::filesystem::path& dir, const CommandCall& call) {
         // The lock is held until the return, covering the whole read. preferences_write and
         // unreadable_settings take the same lock, so none of them sees the report half updated by
         // another.
         auto reported = call.shell.state<EditorState>().unreadable_settings.lock();
         return preferences_read(dir, kApplicationId, *reported);
       })},
      {"unreadable_settings",
       kSync,
       {},
       [](const CommandCall& call) -> CommandResult {
         auto reported = call.shell.state<EditorState>().unreadable_settings.lock();
         // Null is a successful reply meaning that there is nothing to report, not an error.
         if (!*reported) return nullptr;
         // The first dereference goes through the lock to the optional, the second to its content,
         // which the check above has shown to be there.
         return unreadable_settings_notice(**reported);
       }},
      {"preferences_write",
       kAsync,
       {{"settings", ArgType::Any}},
       with_config_dir([](const std::filesystem::path& dir, const CommandCall& call) {
         // Runs on a worker and holds the lock for the whole write, so a synchronous command that
         // needs the report waits until it is done.
         auto reported = call.shell.state<EditorState>().unreadable_settings.lock();
         return preferences_write(dir, call.args.value("settings"), *reported);
       })},
      {"evidence_identity",
       kAsync,
       {{"signerId", ArgType::Text, true}},
       with_config_dir([](const std::filesystem::path& dir, const CommandCall& call) {
         // The signer may be left out here and is then passed on as none, while evidence_sign
         // below requires one.
         return evidence::evidence_identity(call.shell.state<evidence::KeyAccess>(), dir,
                                            call.args.optional_text("signerId"));
       })},
      {"evidence_sign",
       kAsync,
       {{"signerId", ArgType::Text}, {"payload", ArgType::Text}},
       with_config_dir([](const std::filesystem::path& dir, const CommandCall& call) {
         return evidence::evidence_sign(call.shell.state<evidence::KeyAccess>(), dir,
                                        call.args.text("signerId"), call.args.text("payload"));
       })},
      {"evidence_verify",
       kSync,
       {{"publicKey", ArgType::Text}, {"signature", ArgType::Text}, {"payload", ArgType::Text}},
       [](const CommandCall& call) {
         // Needs neither the key state nor the configuration folder: the answer depends on the
         // three texts alone.
         return evidence::evidence_verify(call.args.text("publicKey"), call.args.text("signature"),
                                          call.args.text("payload"));
       }},
  };
}

}  // namespace

const std::vector<CommandSpec>& program_commands() {
  // Built on the first call and kept until the program ends. Asynchronous tasks refer to entries
  // of this list while they run, so it must stay alive and unchanged; the initialisation itself
  // happens once even if several threads arrive together.
  static const std::vector<CommandSpec> commands = build_commands();
  return commands;
}

bool handle_program_command(const std::string& name, nlohmann::json args,
                            shell::ShellContext& shell, const shell::Reply& reply,
                            shell::BinaryParts bytes) {
  // A false result means that the name is not in this table and that the reply has not been used.
  return dispatch_command(program_commands(), name, std::move(args), shell, reply,
                          std::move(bytes));
}

}  // namespace vemra
