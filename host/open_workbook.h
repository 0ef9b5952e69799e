#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "host/editor_state.h"
#include "host/shell/platform_services.h"
#include "host/shell/shell_context.h"

namespace vemra {

// The open dialog's one filter: the three workbook extensions in any letter case.
shell::FileFilter workbook_open_filter();

using OpenReply = std::expected<shell::ReplyValue, std::string>;

// The shared open path: resolves the path, reads, hashes and checks or imports
// the file, and only then registers a token. The reply is the OpenedWorkbook
// object with its keys in byte order: a package's bytes as `packageBytes`
// (bytes beside the JSON text), an imported document written straight into
// the reply's text.
OpenReply open_workbook_file(EditorState& state, const std::filesystem::path& path);

// The three open commands. Each runs on a worker task; the dialog is shown on
// the main thread while the task waits.
OpenReply pick_workbook(EditorState& state, shell::ShellContext& shell);
OpenReply open_recent_workbook(EditorState& state, shell::ShellContext& shell,
                               const std::string& path);
OpenReply launch_workbook(EditorState& state);

}  // namespace vemra
