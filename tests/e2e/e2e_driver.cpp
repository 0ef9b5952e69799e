// Test-only driver: runs the real program window (real shell, bridge,
// resources and content security policy) with fake platform services, loads
// the page with the automation switch, runs one scenario script in it and
// reports its results.
//
// usage: vemra_e2e_driver SCENARIO.js [--confirm ok|cancel] [--open-file PATH-OR-ADDRESS]
//                          [--save-file PATH] [--page-query QUERY] [--open-dialog-wait MS]
//                          [--closed-after-message TEXT] [--real-clipboard]
//                          [--close-by-request] [-- PROGRAM ARGUMENTS...]
// With --real-clipboard the program uses the X clipboard, as it does outside tests.
// After the scenario's report the host closes the window, or with
// --close-by-request the window is asked to close, as its close button does.
// With --closed-after-message the scenario need not report: the run passes
// when the window closed after a native message with exactly that text.
// The page query is "smoke=1" (the automation hook on) unless given.
#include <glib.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/base64.h"
#include "host/editor_state.h"
#include "host/shell/gtk_services.h"
#include "host/start_up.h"

namespace {

constexpr unsigned kScenarioTimeoutSeconds = 120;

// The web view of the driver's window: the only widget of WebKit's view type.
GtkWidget* find_web_view(GtkWidget* widget) {
  if (g_strcmp0(G_OBJECT_TYPE_NAME(widget), "WebKitWebView") == 0) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* child = children; child && !found; child = child->next) {
    found = find_web_view(GTK_WIDGET(child->data));
  }
  g_list_free(children);
  return found;
}

// The web view of the program's window, once it has a window of its own; else null.
GtkWidget* main_web_view() {
  GtkWidget* view = nullptr;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* top = toplevels; top && !view; top = top->next) {
    view = find_web_view(GTK_WIDGET(top->data));
  }
  g_list_free(toplevels);
  return view && gtk_widget_get_window(view) ? view : nullptr;
}

struct EventFree {
  void operator()(GdkEvent* event) const { gdk_event_free(event); }
};
using Event = std::unique_ptr<GdkEvent, EventFree>;

// A new event of `type` for the web view's window, marked as sent; its time
// stays zero, which is GDK_CURRENT_TIME.
Event event_for(GtkWidget* view, GdkEventType type) {
  Event event(gdk_event_new(type));
  event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(view)));
  event->any.send_event = TRUE;
  return event;
}

// Hands the web view the event as coming from `device`.
void deliver(GtkWidget* view, const Event& event, GdkDevice* device) {
  gdk_event_set_device(event.get(), device);
  gtk_widget_event(view, event.get());
}

GdkSeat* seat_of(GtkWidget* view) {
  return gdk_display_get_default_seat(gtk_widget_get_display(view));
}

// Sends the web view one discrete wheel notch at (x, y), as a mouse wheel does.
bool send_wheel_notch(double x, double y, bool down, bool shift) {
  GtkWidget* view = main_web_view();
  if (!view) return false;
  Event event = event_for(view, GDK_SCROLL);
  event->scroll.x = x;
  event->scroll.y = y;
  event->scroll.direction = down ? GDK_SCROLL_DOWN : GDK_SCROLL_UP;
  event->scroll.state = shift ? GDK_SHIFT_MASK : 0;
  deliver(view, event, gdk_seat_get_pointer(seat_of(view)));
  return true;
}

// Sends the web view a press and a release of the first mouse button at (x, y),
// as a click does.
bool send_click(double x, double y) {
  GtkWidget* view = main_web_view();
  if (!view) return false;
  for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
    Event event = event_for(view, type);
    event->button.x = x;
    event->button.y = y;
    event->button.button = 1;
    event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
    deliver(view, event, gdk_seat_get_pointer(seat_of(view)));
  }
  return true;
}

// Sends the web view a press and a release of one key, as a keyboard does,
// with the Control key held when asked.
bool send_key(guint keyval, bool control = false) {
  GtkWidget* view = main_web_view();
  if (!view) return false;
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  guint16 keycode = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gtk_widget_get_display(view)),
                                        keyval, &keys, &count) &&
      count > 0) {
    keycode = static_cast<guint16>(keys[0].keycode);
  }
  g_free(keys);
  for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    Event event = event_for(view, type);
    event->key.keyval = keyval;
    event->key.hardware_keycode = keycode;
    event->key.state = control ? GDK_CONTROL_MASK : 0;
    deliver(view, event, gdk_seat_get_keyboard(seat_of(view)));
  }
  return true;
}

// What the fake services saw; read by the scenario through test commands.
struct Observed {
  std::mutex mutex;
  std::vector<std::string> messages;
  std::vector<std::string> opened_addresses;
  std::string clipboard;
  int open_dialogs = 0;
};

class FakeDialogs final : public vemra::shell::DialogService {
 public:
  FakeDialogs(Observed& observed, bool confirm, std::optional<std::string> open_answer,
              std::optional<std::string> save_answer, unsigned open_wait_ms)
      : observed_(observed),
        confirm_(confirm),
        open_answer_(std::move(open_answer)),
        save_answer_(std::move(save_answer)),
        open_wait_ms_(open_wait_ms) {}
  std::optional<std::string> choose_file_to_open(const std::string&,
                                                 const vemra::shell::FileFilter&) override {
    {
      std::lock_guard lock(observed_.mutex);
      observed_.open_dialogs += 1;
    }
    // Stays open like a real dialog: its own loop keeps serving the window meanwhile.
    const gint64 until = g_get_monotonic_time() + gint64{open_wait_ms_} * 1000;
    while (g_get_monotonic_time() < until) {
      if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    return open_answer_;
  }
  std::optional<std::string> choose_file_to_save(const std::string&,
                                                 const vemra::shell::FileFilter&,
                                                 const std::string&) override {
    return save_answer_;
  }
  bool show_message(const std::string& text, bool with_cancel) override {
    std::lock_guard lock(observed_.mutex);
    observed_.messages.push_back(text);
    return with_cancel ? confirm_ : true;
  }

 private:
  Observed& observed_;
  bool confirm_;
  std::optional<std::string> open_answer_;  // none: the open dialog is cancelled
  std::optional<std::string> save_answer_;  // none: the save dialog is cancelled
  unsigned open_wait_ms_;
};

class FakeClipboard final : public vemra::shell::ClipboardService {
 public:
  explicit FakeClipboard(Observed& observed) : observed_(observed) {}
  std::expected<std::string, std::string> read_text() override {
    std::lock_guard lock(observed_.mutex);
    if (observed_.clipboard.empty()) {
      return std::unexpected("The clipboard holds no text.");
    }
    return observed_.clipboard;
  }
  void write_text(const std::string& text) override {
    std::lock_guard lock(observed_.mutex);
    observed_.clipboard = text;
  }

 private:
  Observed& observed_;
};

class FakeOpener final : public vemra::shell::AddressOpener {
 public:
  explicit FakeOpener(Observed& observed) : observed_(observed) {}
  std::expected<void, std::string> open(const std::string& address) override {
    std::lock_guard lock(observed_.mutex);
    observed_.opened_addresses.push_back(address);
    return {};
  }

 private:
  Observed& observed_;
};

// Asks the program's window to close, as its close button does.
gboolean request_close(gpointer) {
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* top = toplevels; top; top = top->next) {
    if (gtk_widget_get_visible(GTK_WIDGET(top->data))) gtk_window_close(GTK_WINDOW(top->data));
  }
  g_list_free(toplevels);
  return G_SOURCE_REMOVE;
}

// Snapshot names become file names: letters, digits, '-' and '_' only.
bool valid_snapshot_name(const std::string& name) {
  if (name.empty() || name.size() > 80) return false;
  for (const char c : name) {
    if (!g_ascii_isalnum(c) && c != '-' && c != '_') return false;
  }
  return true;
}

std::string read_text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Peak and current resident memory of a process, in KiB, from /proc.
struct Memory {
  long peak_kib = 0;
  long resident_kib = 0;
};

Memory process_memory(const std::string& pid) {
  Memory memory;
  std::ifstream status("/proc/" + pid + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) memory.peak_kib = std::stol(line.substr(6));
    if (line.starts_with("VmRSS:")) memory.resident_kib = std::stol(line.substr(6));
  }
  return memory;
}

// The web processes this program started: its children named by WebKit.
std::vector<std::string> web_process_ids() {
  std::vector<std::string> ids;
  const std::string self = std::to_string(getpid());
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename();
    if (pid.empty() || !g_ascii_isdigit(pid[0])) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    std::getline(stat, text);
    const auto close = text.rfind(')');
    const auto open = text.find('(');
    if (close == std::string::npos || open == std::string::npos) continue;
    const std::string name = text.substr(open + 1, close - open - 1);
    std::istringstream rest(text.substr(close + 2));
    std::string state;
    std::string parent;
    rest >> state >> parent;
    if (parent == self && name.starts_with("WebKitWebProces")) ids.push_back(pid);
  }
  return ids;
}

// Starts a new peak measurement of a process (the kernel resets its VmHWM).
void reset_peak(const std::string& pid) {
  std::ofstream("/proc/" + pid + "/clear_refs") << "5";
}

nlohmann::json memory_json(const Memory& memory) {
  return {{"peakKib", memory.peak_kib}, {"residentKib", memory.resident_kib}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: vemra_e2e_driver SCENARIO.js [--confirm ok|cancel] [--open-file PATH] "
                 "[--save-file PATH] [--open-dialog-wait MS] [--page-script PATH]... "
                 "[--early-page-script PATH]... "
                 "[--close-by-request] [-- ARGS...]\n";
    return 2;
  }
  const std::string scenario_path = argv[1];
  bool confirm = true;
  std::optional<std::string> open_answer;
  std::optional<std::string> save_answer;
  unsigned open_wait_ms = 0;
  std::vector<std::string> program_arguments;
  std::vector<std::string> extra_scripts;  // paths, loaded after the runner in this order
  std::vector<std::string> early_scripts;  // paths, loaded before the shell's own scripts
  std::string page_query = "smoke=1";
  std::optional<std::string> closed_after_message;
  bool real_clipboard = false;
  bool close_by_request = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--confirm" && i + 1 < argc) {
      confirm = std::string(argv[++i]) == "ok";
    } else if (arg == "--open-file" && i + 1 < argc) {
      open_answer = argv[++i];
    } else if (arg == "--save-file" && i + 1 < argc) {
      save_answer = argv[++i];
    } else if (arg == "--page-query" && i + 1 < argc) {
      page_query = argv[++i];
    } else if (arg == "--page-script" && i + 1 < argc) {
      extra_scripts.push_back(argv[++i]);
    } else if (arg == "--early-page-script" && i + 1 < argc) {
      early_scripts.push_back(argv[++i]);
    } else if (arg == "--closed-after-message" && i + 1 < argc) {
      closed_after_message = argv[++i];
    } else if (arg == "--open-dialog-wait" && i + 1 < argc) {
      open_wait_ms = static_cast<unsigned>(std::stoul(argv[++i]));
    } else if (arg == "--real-clipboard") {
      real_clipboard = true;
    } else if (arg == "--close-by-request") {
      close_by_request = true;
    } else if (arg == "--") {
      program_arguments.assign(argv + i + 1, argv + argc);
      break;
    }
  }
  const std::string runner = read_text_file(VEMRA_E2E_RUNNER);
  const std::string scenario = read_text_file(scenario_path);
  if (runner.empty() || scenario.empty()) {
    std::cerr << "cannot read the scenario " << scenario_path << '\n';
    return 2;
  }
  // Each script's text in order after `into`; false when one does not read.
  const auto read_scripts = [](const std::vector<std::string>& paths,
                               std::vector<std::string>& into) {
    for (const std::string& path : paths) {
      into.push_back(read_text_file(path));
      if (into.back().empty()) {
        std::cerr << "cannot read the page script " << path << '\n';
        return false;
      }
    }
    return true;
  };
  std::vector<std::string> page_scripts = {runner};
  std::vector<std::string> early_page_scripts;
  if (!read_scripts(extra_scripts, page_scripts) ||
      !read_scripts(early_scripts, early_page_scripts)) {
    return 2;
  }
  page_scripts.push_back(scenario);

  for (const char* dir : {g_get_user_config_dir(), g_get_user_data_dir(), g_get_user_cache_dir()}) {
    g_mkdir_with_parents(dir, 0700);
  }

  Observed observed;
  int failed = -1;  // unknown until the page reports
  vemra::TestHooks hooks;
  hooks.page_query = page_query;
  hooks.console_to_stdout = true;
  hooks.page_scripts = std::move(page_scripts);
  hooks.early_page_scripts = std::move(early_page_scripts);
  hooks.commands = [&](const std::string& name, const nlohmann::json& args,
                       vemra::shell::BinaryParts& bytes, vemra::shell::ShellContext& shell,
                       const vemra::shell::Reply& reply) {
    if (name == "e2e_echo") {
      reply.resolve(args, std::move(bytes));
    } else if (name == "e2e_read_file") {
      // A file's bytes in Base64, or null when it does not exist.
      std::ifstream in(args.value("path", std::string()), std::ios::binary);
      if (!in.is_open()) {
        reply.resolve(nullptr);
      } else {
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        reply.resolve(vemra::base64_encode(
            {reinterpret_cast<const unsigned char*>(text.data()), text.size()}));
      }
    } else if (name == "e2e_snapshot") {
      // The window as PNG under the build folder's snapshots, kept as a test artefact.
      const std::string snapshot = args.value("name", std::string());
      if (!valid_snapshot_name(snapshot)) {
        reply.reject("A snapshot name is letters, digits, '-' and '_'.");
        return true;
      }
      const std::filesystem::path folder = VEMRA_E2E_SNAPSHOTS;
      std::filesystem::create_directories(folder);
      shell.save_snapshot(folder / (snapshot + ".png"),
                          [reply](std::expected<void, std::string> saved) {
                            if (saved) {
                              reply.resolve(true);
                            } else {
                              reply.reject(saved.error());
                            }
                          });
    } else if (name == "e2e_wheel") {
      // One wheel notch at page coordinates; the page sees what WebKit makes of it.
      const bool sent = send_wheel_notch(args.value("x", 0.0), args.value("y", 0.0),
                                         args.value("down", true), args.value("shift", false));
      if (sent) {
        reply.resolve(true);
      } else {
        reply.reject("The web view was not found.");
      }
    } else if (name == "e2e_click") {
      // A click of the first mouse button at page coordinates.
      if (send_click(args.value("x", 0.0), args.value("y", 0.0))) {
        reply.resolve(true);
      } else {
        reply.reject("The web view was not found.");
      }
    } else if (name == "e2e_keys") {
      // Typed text, character by character, then an optional named key ("Return"),
      // pressed with Control when "control" is true.
      bool sent = true;
      const std::string text = args.value("text", std::string());
      g_autofree gunichar* characters = g_utf8_to_ucs4(text.c_str(), -1, nullptr, nullptr, nullptr);
      for (gunichar* at = characters; sent && at && *at; ++at)
        sent = send_key(gdk_unicode_to_keyval(*at));
      const std::string key = args.value("key", std::string());
      if (sent && !key.empty())
        sent = send_key(gdk_keyval_from_name(key.c_str()), args.value("control", false));
      if (sent) {
        reply.resolve(true);
      } else {
        reply.reject("The web view was not found.");
      }
    } else if (name == "e2e_observed") {
      std::lock_guard lock(observed.mutex);
      reply.resolve({{"messages", observed.messages},
                     {"openedAddresses", observed.opened_addresses},
                     {"openDialogs", observed.open_dialogs}});
    } else if (name == "e2e_host_state") {
      // The host's side of a call: the unsaved-changes flag and its peak memory so far.
      std::ifstream status("/proc/self/status");
      long peak_kib = 0;
      for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) peak_kib = std::stol(line.substr(6));
      }
      reply.resolve(
          {{"dirty", shell.state<vemra::EditorState>().dirty.load()}, {"peakMemoryKib", peak_kib}});
    } else if (name == "e2e_memory") {
      // Peak and resident memory of the host and its web processes; with
      // reset, a new peak measurement starts from the current use.
      const bool reset = args.value("reset", false);
      nlohmann::json web = nlohmann::json::array();
      for (const auto& pid : web_process_ids()) {
        if (reset) reset_peak(pid);
        web.push_back(memory_json(process_memory(pid)));
      }
      const std::string self = std::to_string(getpid());
      if (reset) reset_peak(self);
      reply.resolve({{"host", memory_json(process_memory(self))}, {"web", web}});
    } else if (name == "e2e_close_requests") {
      // Close requests at the given times (ms from now), made by the host
      // itself, so they come also while the page does not run.
      for (const auto& delay : args.value("afterMs", nlohmann::json::array())) {
        g_timeout_add(delay.get<unsigned>(), request_close, nullptr);
      }
      reply.resolve(nullptr);
    } else if (name == "e2e_kill_web_process") {
      // The page's process ends as in a crash.
      const auto ids = web_process_ids();
      for (const auto& pid : ids) ::kill(std::stoi(pid), SIGKILL);
      reply.resolve(static_cast<int>(ids.size()));
    } else if (name == "e2e_report") {
      int passed = 0;
      failed = 0;
      for (const auto& result : args.value("results", nlohmann::json::array())) {
        const bool ok = result.value("ok", false);
        (ok ? passed : failed) += 1;
        std::cout << (ok ? "ok - " : "not ok - ") << result.value("name", std::string("?"));
        if (!ok) std::cout << ": " << result.value("detail", std::string());
        std::cout << '\n';
      }
      if (passed + failed == 0) failed = 1;  // a scenario that checked nothing fails
      std::cout << passed << " passed, " << failed << " failed" << std::endl;
      reply.resolve(nullptr);
      if (close_by_request) {
        g_idle_add(request_close, nullptr);
      } else {
        shell.close_window();
      }
    } else {
      return false;
    }
    return true;
  };

  g_timeout_add_seconds(
      kScenarioTimeoutSeconds,
      [](gpointer) -> gboolean {
        std::cout
            << "not ok - the scenario did not report within the time limit\n0 passed, 1 failed"
            << std::endl;
        _exit(1);
      },
      nullptr);

  const int status = vemra::run_program(
      program_arguments,
      {std::make_unique<FakeDialogs>(observed, confirm, open_answer, save_answer, open_wait_ms),
       std::make_unique<FakeOpener>(observed),
       real_clipboard ? vemra::shell::make_gtk_clipboard_service()
                      : std::unique_ptr<vemra::shell::ClipboardService>(
                            std::make_unique<FakeClipboard>(observed))},
      std::move(hooks));
  if (status != 0) return status;
  if (closed_after_message && failed == -1) {
    std::lock_guard lock(observed.mutex);
    const bool shown = std::find(observed.messages.begin(), observed.messages.end(),
                                 *closed_after_message) != observed.messages.end();
    std::cout << (shown ? "ok - " : "not ok - ") << "the window closed after the message \""
              << *closed_after_message << "\"\n"
              << (shown ? "1 passed, 0 failed" : "0 passed, 1 failed") << std::endl;
    return shown ? 0 : 1;
  }
  return failed == 0 ? 0 : 1;
}
