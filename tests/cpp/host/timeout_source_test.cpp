/*
 * Checks that a TimeoutSource runs its work once on GLib's default main context, and not at all
 * after it is reset, destroyed or replaced. Nothing fires by itself here: the tests drive the
 * context through serve_main_loop. The fixture also fails a test in which GLib logs a critical
 * warning.
 */
#include "host/shell/timeout_source.h"

#include <gtest/gtest.h>

#include <optional>

namespace vemra::shell {
namespace {

using std::chrono::milliseconds;

// Serves the default main context for about the given time.
void serve_main_loop(milliseconds time) {
  // GLib's monotonic clock counts microseconds, hence the factor of 1000.
  const gint64 until = g_get_monotonic_time() + time.count() * 1000;
  while (g_get_monotonic_time() < until) {
    // The iteration does not block, so the deadline is kept; the sleep of 1 ms avoids a busy loop
    // when nothing is ready.
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  }
}

// Counts GLib's critical warnings, such as removing a source that is gone.
class TimeoutSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handler_ = g_log_set_handler(
        "GLib", G_LOG_LEVEL_CRITICAL,
        [](const gchar*, GLogLevelFlags, const gchar*, gpointer count) {
          ++*static_cast<int*>(count);
        },
        &criticals_);
  }
  void TearDown() override {
    g_log_remove_handler("GLib", handler_);
    EXPECT_EQ(criticals_, 0);
  }
  int criticals_ = 0;
  guint handler_ = 0;
};

TEST_F(TimeoutSourceTest, FiresOnceAfterItsTime) {
  int fired = 0;
  TimeoutSource timeout(milliseconds(300), [&] { ++fired; });
  serve_main_loop(milliseconds(10));
  EXPECT_EQ(fired, 0);
  serve_main_loop(milliseconds(600));
  EXPECT_EQ(fired, 1);
  timeout.reset();  // after firing: nothing left to remove
}

TEST_F(TimeoutSourceTest, NeverFiresOnceResetGoneOrReplaced) {
  int fired_reset = 0;
  int fired_gone = 0;
  int fired_replaced = 0;
  int fired_replacement = 0;
  TimeoutSource reset(milliseconds(20), [&] { ++fired_reset; });
  reset.reset();
  {
    TimeoutSource gone(milliseconds(20), [&] { ++fired_gone; });
  }
  TimeoutSource replaced(milliseconds(20), [&] { ++fired_replaced; });
  // Assigning must cancel the old timeout, and the new one must still fire.
  replaced = TimeoutSource(milliseconds(20), [&] { ++fired_replacement; });
  serve_main_loop(milliseconds(100));
  EXPECT_EQ(fired_reset, 0);
  EXPECT_EQ(fired_gone, 0);
  EXPECT_EQ(fired_replaced, 0);
  EXPECT_EQ(fired_replacement, 1);
}

TEST_F(TimeoutSourceTest, ItsWorkMayResetItsHolder) {
  std::optional<TimeoutSource> holder;
  int fired = 0;
  holder.emplace(milliseconds(10), [&] {
    // The increment after this still uses the lambda's captures, so the running work has to
    // outlive the holder that started it.
    holder.reset();  // frees the holder's state while its work runs
    ++fired;
  });
  serve_main_loop(milliseconds(80));
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(holder.has_value());
}

}  // namespace
}  // namespace vemra::shell
