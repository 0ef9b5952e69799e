#include "host/shell/shell_window.h"

// Closing the window: the page is unloaded first, so what its pagehide and
// unload listeners do (a last log entry, local storage) is not lost.
namespace vemra::shell {

void ShellApp::ask_to_close() {
  const auto& handler = builder_.window_event_handler_;
  if (!closing_ &&
      (!handler || handler(WindowEvent::CloseRequested, *this) == WindowEventResponse::Proceed)) {
    close_after_unload();
  }
}

void ShellApp::close_after_unload() {
  if (closing_ || !window_) return;
  closing_ = true;
  unload_deadline_ = TimeoutSource(kUnloadStartWait, [this] { destroy_window(); });
  // The editor's document unloads when the blank one commits.
  webkit_web_view_load_uri(view_, kUnloadedPage);
}

void ShellApp::unload_started() {
  unload_deadline_ = TimeoutSource(kUnloadWait, [this] { destroy_window(); });
}

void ShellApp::destroy_window() {
  unload_deadline_.reset();
  if (window_) gtk_widget_destroy(window_);
}

}  // namespace vemra::shell
