#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "host/editor_state.h"
#include "host/shell/shell_context.h"

namespace vemra {

inline constexpr const char* kRecentWorkbooksFileName = "recent-workbooks.json";
inline constexpr std::size_t kRecentWorkbooksLimit = 10;

// True when both name the same path component by component: repeated or
// trailing separators and "." components make no difference.
bool same_path(const std::string& a, const std::string& b);

// recent-workbooks.json in the configuration folder, or the shell's error text.
std::expected<std::filesystem::path, std::string> recent_workbooks_path(shell::ShellContext& shell);

// The first ten stored paths, most recent first; none stored is an empty list.
std::expected<std::vector<std::string>, std::string> load_recent_workbooks(
    const std::filesystem::path& path);

// The commands: the stored list, and moving a registered workbook's path to its front.
std::expected<nlohmann::json, std::string> list_recent_workbooks(shell::ShellContext& shell);
std::expected<nlohmann::json, std::string> record_recent_workbook(EditorState& state,
                                                                  shell::ShellContext& shell,
                                                                  const std::string& token);

}  // namespace vemra
