#pragma once

#include <expected>
#include "host/editor_state.h"
#include "host/shell/shell_context.h"

namespace vemra {

inline constexpr const char* kDirtyCloseEvent = "vemra-dirty-close";

// Stores the page's unsaved-changes flag and shows its title on the window.
std::expected<nlohmann::json, std::string> set_workbook_dirty(EditorState& state,
                                                              shell::ShellContext& shell,
                                                              bool dirty, const std::string& title);
// Clears the flag and closes the window.
std::expected<nlohmann::json, std::string> finish_close(EditorState& state,
                                                        shell::ShellContext& shell);
// Refuses a close while the page reported unsaved changes, and tells the page.
shell::WindowEventResponse close_guard(shell::WindowEvent event, shell::ShellContext& shell);

}  // namespace vemra
