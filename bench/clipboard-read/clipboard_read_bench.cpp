// One read of the X clipboard in a process of its own, for its memory:
//   bounded  the host's clipboard service (read in pieces against the paste
//            limits) and the reply it makes of it;
//   whole    the path it replaced: GTK's read of the whole text, copied into
//            a string, and the reply's JSON text.
// Prints BENCH {"mode","ms","peakMib","heldMib","outcome"}: the process's peak
// resident memory over its use before the read, and what the reply holds in
// a memory file beside it (outside the resident figure).
#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "host/app_config.h"
#include "host/shell/clipboard/clipboard_reply.h"
#include "host/shell/glib_handles.h"
#include "host/shell/gtk_services.h"

namespace {

// A line of /proc/self/status in KiB.
long status_kib(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  }
  return 0;
}

struct Outcome {
  std::string text;
  double held_mib = 0;
};

Outcome read_bounded() {
  const auto limits = vemra::make_shell_config().clipboard_limits;
  auto service = vemra::shell::make_gtk_clipboard_service();
  Outcome outcome;
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  std::thread worker([&] {
    auto read = service->read(limits);
    if (!read) {
      outcome.text = "failed: " + read.error();
    } else {
      auto reply = vemra::shell::clipboard_read_reply(std::move(*read), limits);
      if (auto* with_bytes = std::get_if<vemra::shell::JsonWithBytes>(&reply)) {
        outcome.text = with_bytes->value.dump();
        for (const auto& [key, bytes] : with_bytes->bytes)
          outcome.held_mib += bytes.size() / 1048576.0;
      } else {
        outcome.text = std::get<nlohmann::json>(reply).dump();
      }
    }
    g_idle_add(
        [](gpointer data) -> gboolean {
          g_main_loop_quit(static_cast<GMainLoop*>(data));
          return G_SOURCE_REMOVE;
        },
        loop);
  });
  g_main_loop_run(loop);
  worker.join();
  g_main_loop_unref(loop);
  return outcome;
}

Outcome read_whole() {
  auto* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  const vemra::shell::GCharPtr text(gtk_clipboard_wait_for_text(clipboard));
  if (!text) return {"no text"};
  const std::string copied(text.get());
  const auto reply =
      nlohmann::json(copied).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return {"text of " + std::to_string(copied.size()) + " bytes, reply of " +
          std::to_string(reply.size())};
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  const std::string mode = argc > 1 ? argv[1] : "bounded";
  const long before = status_kib("VmRSS");
  const auto start = std::chrono::steady_clock::now();
  const auto outcome = mode == "whole" ? read_whole() : read_bounded();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  const nlohmann::json result = {{"mode", mode},
                                 {"ms", ms},
                                 {"peakMib", (status_kib("VmHWM") - before) / 1024.0},
                                 {"heldMib", outcome.held_mib},
                                 {"outcome", outcome.text}};
  std::printf("BENCH %s\n", result.dump().c_str());
  return 0;
}
