/*
 * Hands work to GLib's default main context from the calling thread, optionally blocking until it
 * has run.
 */
#include "host/shell/main_thread.h"

#include <glib.h>

#include <future>
#include <memory>

namespace vemra::shell {

void post_to_main(std::function<void()> work) {
  auto* boxed = new std::function<void()>(std::move(work));
  // On the thread that owns the context, GLib runs the work before this returns. The last callback
  // frees the box.
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void run_on_main_and_wait(std::function<void()> work) {
  if (g_main_context_is_owner(g_main_context_default())) {
    work();
    return;
  }
  std::promise<void> done;
  auto finished = done.get_future();
  // Capturing by reference holds because this frame waits until the work is done.
  post_to_main([&] {
    work();
    done.set_value();
  });
  finished.wait();
}

}  // namespace vemra::shell
