#include "host/close_guard.h"

namespace vemra {

std::expected<nlohmann::json, std::string> set_workbook_dirty(EditorState& state,
                                                              shell::ShellContext& shell,
                                                              bool dirty,
                                                              const std::string& title) {
  state.dirty.exchange(dirty);
  const auto titled = shell.set_window_title(title);
  if (!titled) return std::unexpected(titled.error());
  return nullptr;
}

std::expected<nlohmann::json, std::string> finish_close(EditorState& state,
                                                        shell::ShellContext& shell) {
  state.dirty.exchange(false);
  const auto closed = shell.close_window();
  if (!closed) return std::unexpected(closed.error());
  return nullptr;
}

shell::WindowEventResponse close_guard(shell::WindowEvent event, shell::ShellContext& shell) {
  if (event != shell::WindowEvent::CloseRequested) return shell::WindowEventResponse::Proceed;
  if (!shell.state<EditorState>().dirty.load()) return shell::WindowEventResponse::Proceed;
  shell.emit(kDirtyCloseEvent, nullptr);  // a failure to tell the page keeps the close refused
  return shell::WindowEventResponse::Prevent;
}

}  // namespace vemra
