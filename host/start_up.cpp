/*
 * Puts the program together and runs it until it has an exit status. run_program fills the shared
 * editor state, gives the builder the services, handlers and page scripts, has the application
 * context made on a separate thread, and then hands that context to the builder's run. A failure
 * in either of the last two steps is printed to standard error and answered with kStartFailure.
 */
#include "host/start_up.h"

#include <pthread.h>

#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "host/app_config.h"
#include "host/close_guard.h"
#include "host/commands.h"
#include "host/editor_state.h"
#include "host/evidence/key_access.h"
#include "host/launch_path.h"
#include "host/settings_file.h"
#include "host/shell/shell_app.h"

namespace vemra {
namespace {

constexpr std::size_t kContextThreadStack = 8 * 1024 * 1024;
constexpr int kStartFailure = 101;

// Tells the page, before its first frame, that a workbook from the command
// line is on its way, so that frame already shows it opening.
constexpr std::string_view kLaunchPendingScript =
    "Object.defineProperty(window, 'vemraLaunchWorkbookPending', { value: true });";

// Lives on the waiting caller's stack and needs no lock: the thread writes it, and the caller
// reads it only after the join.
struct ContextJob {
  std::optional<shell::ApplicationContext> context;
  std::string error;
};

void* build_application_context(void* raw_job) {
  auto* job = static_cast<ContextJob*>(raw_job);
  // An exception escaping a thread's start function would end the whole process, so its text is
  // stored and context stays empty.
  try {
    job->context.emplace(shell::ApplicationContext{
        make_shell_config(), shell::compiled_in_resources(), shell::compiled_in_host_scripts(),
        shell::compiled_in_window_icons()});
  } catch (const std::exception& error) {
    job->error = error.what();
  }
  return nullptr;
}

// Builds the application context on a thread with an 8 MiB stack and waits for it.
std::variant<shell::ApplicationContext, std::string> make_context_on_thread() {
  ContextJob job;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kContextThreadStack);
  pthread_t thread;
  // pthread_create returns its error number instead of setting errno, which is why created itself
  // goes to strerror below.
  const int created = pthread_create(&thread, &attributes, build_application_context, &job);
  pthread_attr_destroy(&attributes);
  if (created != 0) {
    return std::string("unable to create thread with 8MiB stack: ") + std::strerror(created);
  }
  pthread_join(thread, nullptr);
  if (!job.context) {
    // The reason is added only when there is one: an error of "bad icon" ends the message with
    // "creation: bad icon".
    return "the generated application context failed during creation" +
           (job.error.empty() ? std::string() : ": " + job.error);
  }
  return std::move(*job.context);
}

}  // namespace

int run_program(std::span<const std::string> arguments, PlatformServiceSet services,
                TestHooks hooks) {
  auto state = std::make_shared<EditorState>();
  shell::ShellBuilder builder;
  if (auto launch = find_launch_path(arguments)) {
    // The lock is held to the end of this block. The pending script is added only here, so without
    // a launch path the page has no such property.
    auto held = state->launch_path.lock();
    *held = std::move(*launch);
    builder.extra_page_script(std::string(kLaunchPendingScript));
  }
  if (auto unreadable =
          find_unreadable_settings(shell::application_config_dir(kApplicationId), kApplicationId)) {
    *state->unreadable_settings.lock() = std::move(*unreadable);
  }

  builder.manage(state)
      .manage(std::make_shared<evidence::KeyAccess>())
      .dialogs(std::move(services.dialogs))
      .address_opener(std::move(services.address_opener), "link-clicks.js")
      .clipboard(std::move(services.clipboard))
      .invoke_handler([test_commands = hooks.commands](
                          const std::string& name, nlohmann::json& args, shell::BinaryParts& bytes,
                          shell::ShellContext& shell, const shell::Reply& reply) {
        // The test commands get args and bytes by reference and go first. Both are moved only
        // after the test commands decline, so a hook that returns false must leave them intact for
        // the program's own handler.
        if (test_commands && test_commands(name, args, bytes, shell, reply)) return true;
        return handle_program_command(name, std::move(args), shell, reply, std::move(bytes));
      })
      .window_event_handler(close_guard);
  for (auto& script : hooks.page_scripts) builder.extra_page_script(std::move(script));
  for (auto& script : hooks.early_page_scripts) builder.early_page_script(std::move(script));

  auto made = make_context_on_thread();
  if (auto* error = std::get_if<std::string>(&made)) {
    std::cerr << *error << '\n';
    return kStartFailure;
  }
  auto& context = std::get<shell::ApplicationContext>(made);
  // The hooks' values are set after the context is made and before run, since the window works
  // from a reference to it. For the same reason context has to stay alive until run returns.
  context.config.window.page_query = hooks.page_query;
  context.config.console_to_stdout = hooks.console_to_stdout;

  const auto ran = builder.run(context);
  if (!ran) {
    std::cerr << kDisplayName << " could not start: " << ran.error() << '\n';
    return kStartFailure;
  }
  return *ran;
}

}  // namespace vemra
