#include "host/close_guard.h"

#include <chrono>

namespace vemra {
namespace {

// How long the page may leave a refused close untaken before a further close
// request asks natively: a hung page must not keep the window open.
constexpr auto kPageAnswerWait = std::chrono::seconds(3);

// The page stopped: what it held unsaved is gone, so nothing guards the close.
void page_stopped(EditorState& state, shell::ShellContext& shell) {
  state.dirty.exchange(false);
  state.unanswered_close_since.reset();
  shell.with_dialog([](shell::DialogService& dialogs) { dialogs.show_message(kPageStoppedNotice, false); });
}

shell::WindowEventResponse ask_close_anyway(EditorState& state, shell::ShellContext& shell) {
  bool close = false;
  shell.with_dialog(
      [&](shell::DialogService& dialogs) { close = dialogs.show_message(kCloseAnywayQuestion, true); });
  if (!close) return shell::WindowEventResponse::Prevent;
  state.dirty.exchange(false);
  state.unanswered_close_since.reset();
  return shell::WindowEventResponse::Proceed;
}

}  // namespace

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
  auto& state = shell.state<EditorState>();
  if (event == shell::WindowEvent::WebProcessTerminated) {
    page_stopped(state, shell);
    return shell::WindowEventResponse::Proceed;
  }
  if (!state.dirty.load()) return shell::WindowEventResponse::Proceed;
  const auto now = std::chrono::steady_clock::now();
  auto& since = state.unanswered_close_since;
  if (since && now - *since >= kPageAnswerWait) return ask_close_anyway(state, shell);
  if (!since) since = now;
  // A failure to tell the page keeps the close refused; the next request after the wait asks.
  shell.emit(kDirtyCloseEvent, nullptr, [&state](bool heard) {
    if (heard) state.unanswered_close_since.reset();
  });
  return shell::WindowEventResponse::Prevent;
}

}  // namespace vemra
