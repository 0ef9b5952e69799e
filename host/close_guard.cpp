#include "host/close_guard.h"

namespace vemra {

CommandResult set_workbook_dirty(EditorState& state, shell::ShellContext& shell, bool dirty,
                                 const std::string& title) {
  state.dirty.exchange(dirty);
  const auto titled = shell.set_window_title(title);
  if (!titled.value) return CommandResult::fail(titled.error);
  return CommandResult::ok(nullptr);
}

CommandResult finish_close(EditorState& state, shell::ShellContext& shell) {
  state.dirty.exchange(false);
  const auto closed = shell.close_window();
  if (!closed.value) return CommandResult::fail(closed.error);
  return CommandResult::ok(nullptr);
}

shell::WindowEventResponse close_guard(shell::WindowEvent event, shell::ShellContext& shell) {
  if (event != shell::WindowEvent::CloseRequested) return shell::WindowEventResponse::Proceed;
  if (!shell.state<EditorState>().dirty.load()) return shell::WindowEventResponse::Proceed;
  shell.emit(kDirtyCloseEvent, nullptr);  // a failure to tell the page keeps the close refused
  return shell::WindowEventResponse::Prevent;
}

}  // namespace vemra
