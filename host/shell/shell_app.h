#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/shell/host_scripts.h"
#include "host/shell/platform_services.h"
#include "host/shell/resource_table.h"
#include "host/shell/shell_config.h"
#include "host/shell/shell_context.h"

namespace vemra::shell {

// Everything the window needs that is fixed when the program is built.
struct ApplicationContext {
  ShellConfig config;
  ResourceTable resources;
  std::span<const HostScript> host_scripts;
  std::span<const std::span<const std::uint8_t>> window_icons;  // PNG images
};

// Collects the program's managed state, services, command handler and
// window-event handler, in the order the program registers them, then runs
// the window until it closes.
class ShellBuilder {
 public:
  template <typename T>
  ShellBuilder& manage(std::shared_ptr<T> state) {
    states_[std::type_index(typeid(T))] = std::move(state);
    return *this;
  }
  // Each service may bring a shell page script (by file name) that every page runs first.
  ShellBuilder& dialogs(std::unique_ptr<DialogService> service, std::string page_script = {});
  ShellBuilder& address_opener(std::unique_ptr<AddressOpener> service,
                               std::string page_script = {});
  ShellBuilder& clipboard(std::unique_ptr<ClipboardService> service);
  ShellBuilder& invoke_handler(CommandHandler handler);
  ShellBuilder& window_event_handler(WindowEventHandler handler);
  // Extra page scripts (source text) run first in every page, after the shell's own.
  ShellBuilder& extra_page_script(std::string source);
  // Page scripts (source text) run before the shell's own, as a script that
  // reached the page first would; for tests of what such a script can do.
  ShellBuilder& early_page_script(std::string source);

  // Creates the window and runs the event loop until the window has closed.
  // Answers the exit status, or the error text when the window could not be made.
  std::expected<int, std::string> run(const ApplicationContext& context);

 private:
  friend class ShellApp;
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
  std::unique_ptr<DialogService> dialogs_;
  std::unique_ptr<AddressOpener> address_opener_;
  std::unique_ptr<ClipboardService> clipboard_;
  std::vector<std::string> page_scripts_;  // shell script names, in registration order
  std::vector<std::string> extra_scripts_;
  std::vector<std::string> early_scripts_;
  CommandHandler invoke_handler_;
  WindowEventHandler window_event_handler_;
};

// The names of the shell's built-in commands.
inline constexpr const char* kClipboardRead = "clipboard_read";
inline constexpr const char* kClipboardReadText = "clipboard_read_text";
inline constexpr const char* kClipboardWriteText = "clipboard_write_text";
inline constexpr const char* kOpenExternalUrl = "open_external_url";

// The content security policy header value: the directives with the bundled
// script hashes added to script-src.
std::string content_security_policy(const std::string& policy_template,
                                    std::span<const std::string_view> script_hashes);

// The per-user configuration folder named after the application identifier.
std::filesystem::path application_config_dir(const std::string& application_id);

// True for the addresses the shell hands to the default application.
bool is_external_address(const std::string& address);

}  // namespace vemra::shell
