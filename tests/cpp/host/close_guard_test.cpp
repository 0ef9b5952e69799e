#include "host/close_guard.h"

#include <gtest/gtest.h>

#include "fake_shell_context.h"

namespace vemra {
namespace {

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

}  // namespace
}  // namespace vemra
