#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "formats/result.h"
#include "host/command_result.h"
#include "host/editor_state.h"
#include "host/shell/shell_context.h"

namespace vemra {

inline constexpr const char* kRecentWorkbooksFileName = "recent-workbooks.json";
inline constexpr std::size_t kRecentWorkbooksLimit = 10;

// True when both name the same path component by component: repeated or
// trailing separators and "." components make no difference.
bool same_path(const std::string& a, const std::string& b);

// recent-workbooks.json in the configuration folder, or the shell's error text.
formats::Result<std::filesystem::path> recent_workbooks_path(shell::ShellContext& shell);

// The first ten stored paths, most recent first; none stored is an empty list.
formats::Result<std::vector<std::string>> load_recent_workbooks(const std::filesystem::path& path);

// The commands: the stored list, and moving a registered workbook's path to its front.
CommandResult list_recent_workbooks(shell::ShellContext& shell);
CommandResult record_recent_workbook(EditorState& state, shell::ShellContext& shell,
                                     const std::string& token);

}  // namespace vemra
