/*
 * Checks that TaskPool::idle() is false while tasks wait or run, by holding three tasks on one
 * shared future in a pool of two, then releasing them and waiting until it is idle.
 */
#include "host/shell/task_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace vemra::shell {
namespace {

TEST(TaskPool, IdleOnlyWhenNothingIsQueuedOrRunning) {
  TaskPool pool(2);
  EXPECT_TRUE(pool.idle());
  std::promise<void> release;
  auto released = release.get_future().share();
  std::atomic<int> finished = 0;
  for (int i = 0; i < 3; ++i) {
    pool.submit([&, released] {
      released.wait();
      ++finished;
    });
  }
  EXPECT_FALSE(pool.idle()) << "two running, one queued";
  release.set_value();
  while (!pool.idle()) std::this_thread::yield();
  EXPECT_EQ(finished.load(), 3);
}

}  // namespace
}  // namespace vemra::shell
