#include "host/close_guard.h"

#include <gtest/gtest.h>

#include "fake_shell_context.h"

namespace vemra {
namespace {

using shell::WindowEvent;
using shell::WindowEventResponse;

// Message dialogs answered from a fixed answer, each text recorded.
class RecordedMessages final : public testing::NoDialogs {
 public:
  explicit RecordedMessages(bool answer) : answer_(answer) {}
  bool show_message(const std::string& text, bool with_cancel) override {
    shown.push_back(text);
    return with_cancel ? answer_ : true;
  }
  std::vector<std::string> shown;

 private:
  bool answer_;
};

struct DirtyWindow {
  explicit DirtyWindow(bool answer) : messages(answer) {
    shell.manage(state);
    shell.dialog_override = &messages;
    EXPECT_TRUE(set_workbook_dirty(*state, shell, true, "a.vtaly * — Vemra Tallomy").has_value());
  }
  // As if the page had not taken up the first refused close for that long.
  void unanswered_for(std::chrono::milliseconds wait) {
    state->unanswered_close_since = std::chrono::steady_clock::now() - wait;
  }
  testing::FakeShellContext shell;
  std::shared_ptr<EditorState> state = std::make_shared<EditorState>();
  RecordedMessages messages;
};

TEST(CloseGuard, ADirtyWindowRefusesToCloseAndTellsThePage) {
  testing::FakeShellContext shell;
  auto state = std::make_shared<EditorState>();
  shell.manage(state);

  EXPECT_EQ(close_guard(shell::WindowEvent::CloseRequested, shell),
            shell::WindowEventResponse::Proceed);
  EXPECT_TRUE(shell.events.empty());

  ASSERT_TRUE(set_workbook_dirty(*state, shell, true, "Book1 * — Vemra Tallomy").has_value());
  EXPECT_EQ(shell.titles.back(), "Book1 * — Vemra Tallomy");
  EXPECT_EQ(close_guard(shell::WindowEvent::CloseRequested, shell),
            shell::WindowEventResponse::Prevent);
  EXPECT_EQ(shell.events, std::vector<std::string>{"vemra-dirty-close"});

  ASSERT_TRUE(finish_close(*state, shell).has_value());
  EXPECT_FALSE(state->dirty.load());
  EXPECT_EQ(shell.closes, 1);
  EXPECT_EQ(close_guard(shell::WindowEvent::CloseRequested, shell),
            shell::WindowEventResponse::Proceed);
}

TEST(CloseGuard, AnUnansweredCloseAsksNativelyAfterTheWaitAndClosesOnOk) {
  const struct {
    const char* name;
    std::chrono::milliseconds unanswered;
    bool answer;
    WindowEventResponse response;
    bool asked;
  } cases[] = {
      {"within the wait the page is told again", std::chrono::milliseconds(500), true,
       WindowEventResponse::Prevent, false},
      {"after the wait, OK closes", std::chrono::milliseconds(3500), true,
       WindowEventResponse::Proceed, true},
      {"after the wait, Cancel keeps the window", std::chrono::milliseconds(3500), false,
       WindowEventResponse::Prevent, true},
  };
  for (const auto& c : cases) {
    DirtyWindow window(c.answer);
    EXPECT_EQ(close_guard(WindowEvent::CloseRequested, window.shell), WindowEventResponse::Prevent);
    window.unanswered_for(c.unanswered);
    EXPECT_EQ(close_guard(WindowEvent::CloseRequested, window.shell), c.response) << c.name;
    EXPECT_EQ(window.messages.shown.size(), c.asked ? 1u : 0u) << c.name;
    if (c.asked) {
      EXPECT_EQ(window.messages.shown[0], kCloseAnywayQuestion);
    }
    EXPECT_EQ(window.state->dirty.load(), c.response == WindowEventResponse::Prevent) << c.name;
  }
}

TEST(CloseGuard, APageThatHeardTheCloseIsNeverOverruled) {
  DirtyWindow window(true);
  EXPECT_EQ(close_guard(WindowEvent::CloseRequested, window.shell), WindowEventResponse::Prevent);
  ASSERT_EQ(window.shell.listeners_told.size(), 1u);
  window.shell.listeners_told[0](true);  // the page's listener took it: its question is open
  EXPECT_FALSE(window.state->unanswered_close_since.has_value());
  EXPECT_EQ(close_guard(WindowEvent::CloseRequested, window.shell), WindowEventResponse::Prevent);
  EXPECT_TRUE(window.messages.shown.empty());
  EXPECT_EQ(window.shell.events.size(), 2u);

  // No listener took the event (a page without one): the wait starts from the first refusal.
  window.shell.listeners_told[1](false);
  window.unanswered_for(std::chrono::seconds(4));
  EXPECT_EQ(close_guard(WindowEvent::CloseRequested, window.shell), WindowEventResponse::Proceed);
}

TEST(CloseGuard, WhenThePageStopsTheFlagClearsWithANoticeAndTheWindowCloses) {
  DirtyWindow window(false);
  close_guard(WindowEvent::WebProcessTerminated, window.shell);
  EXPECT_FALSE(window.state->dirty.load());
  EXPECT_EQ(window.messages.shown, std::vector<std::string>{kPageStoppedNotice});
  EXPECT_EQ(close_guard(WindowEvent::CloseRequested, window.shell), WindowEventResponse::Proceed);
}

}  // namespace
}  // namespace vemra
