#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/shell/platform_services.h"
#include "host/shell/shell_context.h"

namespace vemra {

// The platform services the window uses; the program passes the real ones,
// the end-to-end driver its fakes.
struct PlatformServiceSet {
  std::unique_ptr<shell::DialogService> dialogs;
  std::unique_ptr<shell::AddressOpener> address_opener;
  std::unique_ptr<shell::ClipboardService> clipboard;
};

// What only the end-to-end driver changes.
struct TestHooks {
  std::string page_query;
  bool console_to_stdout = false;
  std::vector<std::string> page_scripts;
  std::vector<std::string> early_page_scripts;  // run before the shell's own
  // Consulted before the program's commands.
  shell::CommandHandler commands;
};

// Starts the program with its arguments (without the program name) and runs
// it until the window closes. Answers the process exit status.
int run_program(std::span<const std::string> arguments, PlatformServiceSet services,
                TestHooks hooks = {});

}  // namespace vemra
