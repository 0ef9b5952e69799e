#pragma once

#include <expected>
#include "host/editor_state.h"
#include "host/shell/shell_context.h"

namespace vemra {

inline constexpr const char* kDirtyCloseEvent = "vemra-dirty-close";
inline constexpr const char* kCloseAnywayQuestion =
    "The editor does not respond, and the workbook has unsaved changes. Close anyway?";
inline constexpr const char* kPageStoppedNotice =
    "The editor stopped unexpectedly. Changes that were not saved could not be kept. You can "
    "close the window.";

// Stores the page's unsaved-changes flag and shows its title on the window.
std::expected<nlohmann::json, std::string> set_workbook_dirty(EditorState& state,
                                                              shell::ShellContext& shell,
                                                              bool dirty, const std::string& title);
// Clears the flag and closes the window.
std::expected<nlohmann::json, std::string> finish_close(EditorState& state,
                                                        shell::ShellContext& shell);
// Refuses a close while the page reported unsaved changes, and tells the page;
// when the page has not taken up a refused close for a few seconds, a further
// request asks natively. When the page stops, its flag is cleared with a notice.
shell::WindowEventResponse close_guard(shell::WindowEvent event, shell::ShellContext& shell);

}  // namespace vemra
