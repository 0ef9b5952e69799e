#pragma once

#include <filesystem>
#include <string>

#include "host/command_result.h"
#include "host/editor_state.h"
#include "host/shell/platform_services.h"
#include "host/shell/shell_context.h"

namespace vemra {

// The open dialog's one filter: the three workbook extensions in any letter case.
shell::FileFilter workbook_open_filter();

// The shared open path: resolves the path, reads, hashes and checks or imports
// the file, and only then registers a token. The reply is the OpenedWorkbook
// object with its keys in byte order.
CommandResult open_workbook_file(EditorState& state, const std::filesystem::path& path);

// The three open commands. Each runs on a worker task; the dialog is shown on
// the main thread while the task waits.
CommandResult pick_workbook(EditorState& state, shell::ShellContext& shell);
CommandResult open_recent_workbook(EditorState& state, shell::ShellContext& shell,
                                   const std::string& path);
CommandResult launch_workbook(EditorState& state);

}  // namespace vemra
