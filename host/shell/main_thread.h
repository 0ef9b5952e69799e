#pragma once

#include <functional>

namespace vemra::shell {

// Queues work for the main loop (GLib's default context); safe from any thread.
void post_to_main(std::function<void()> work);
// Runs work on the main loop and waits for it; runs it at once on the main thread.
void run_on_main_and_wait(std::function<void()> work);

}  // namespace vemra::shell
