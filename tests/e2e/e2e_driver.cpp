// Test-only driver: runs the real program window (real shell, bridge,
// resources and content security policy) with fake platform services, loads
// the page with the automation switch, runs one scenario script in it and
// reports its results.
//
// usage: vemra_e2e_driver SCENARIO.js [--confirm ok|cancel] [--open-file PATH-OR-ADDRESS]
//                          [--save-file PATH] [--page-query QUERY] [--open-dialog-wait MS]
//                          [--closed-after-message TEXT] [--real-clipboard]
//                          [--close-by-request] [--documents FOLDER] [--time-limit SECONDS]
//                          [-- PROGRAM ARGUMENTS...]
// The scenario reports within the time limit (120 s unless given).
// The scenario's e2e_xdotool steps run the xdotool program (real X input; the
// window manager and xdotool come from real_input.sh).
// With --real-clipboard the program uses the X clipboard, as it does outside tests.
// After the scenario's report the host closes the window, or with
// --close-by-request the window is asked to close, as its close button does.
// With --closed-after-message the scenario need not report: the run passes
// when the window closed after a native message with exactly that text.
// The page query is "smoke=1" (the automation hook on) unless given.
// With --documents the user's documents folder (where a PDF is proposed) is FOLDER.
// A print dialog is answered as a user would once its printer is chosen: Print,
// or Cancel after the scenario asks for it; what it showed is kept for the scenario.
#include <glib.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <expected>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/base64.h"
#include "host/editor_state.h"
#include "host/shell/clipboard/clipboard_reading.h"
#include "host/shell/gtk_services.h"
#include "host/shell/print_job.h"
#include "host/start_up.h"

namespace {

constexpr unsigned kDefaultScenarioSeconds = 120;
// Polls of a print dialog without a chosen printer before the driver chooses one.
constexpr int kChoosePrinterPolls = 10;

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

// One pointer event for the web view, as a mouse sends it.
struct PointerStep {
  std::string kind;  // press, move or release (of the primary button)
  double x = 0;
  double y = 0;
};

// Sends the web view one pointer step; `pressed` says whether the primary
// button is down before it, and is updated.
bool send_pointer_step(const PointerStep& step, bool& pressed) {
  GtkWidget* view = main_web_view();
  if (!view) return false;
  GdkWindow* window = gtk_widget_get_window(view);
  GdkDevice* pointer =
      gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(view)));
  const auto time = static_cast<guint32>(g_get_monotonic_time() / 1000);
  const bool move = step.kind == "move";
  GdkEvent* event = gdk_event_new(move                   ? GDK_MOTION_NOTIFY
                                  : step.kind == "press" ? GDK_BUTTON_PRESS
                                                         : GDK_BUTTON_RELEASE);
  if (move) {
    event->motion.window = GDK_WINDOW(g_object_ref(window));
    event->motion.send_event = TRUE;
    event->motion.time = time;
    event->motion.x = step.x;
    event->motion.y = step.y;
    event->motion.state = pressed ? GDK_BUTTON1_MASK : 0;
  } else {
    event->button.window = GDK_WINDOW(g_object_ref(window));
    event->button.send_event = TRUE;
    event->button.time = time;
    event->button.x = step.x;
    event->button.y = step.y;
    event->button.button = 1;
    event->button.state = pressed ? GDK_BUTTON1_MASK : 0;
    pressed = step.kind == "press";
  }
  gdk_event_set_device(event, pointer);
  gtk_widget_event(view, event);
  gdk_event_free(event);
  return true;
}

// Pointer steps sent some milliseconds apart from the main loop, as a hand
// moving a mouse at that rate; `done` runs after the last one with whether all were sent.
struct PointerRun {
  std::vector<PointerStep> steps;
  std::size_t next = 0;
  bool pressed = false;
  bool sent = true;
  std::function<void(bool)> done;
};

gboolean send_next_pointer_step(gpointer data) {
  auto* run = static_cast<PointerRun*>(data);
  if (run->next < run->steps.size()) {
    run->sent = send_pointer_step(run->steps[run->next++], run->pressed) && run->sent;
    if (run->sent && run->next < run->steps.size()) return G_SOURCE_CONTINUE;
  }
  run->done(run->sent);
  return G_SOURCE_REMOVE;
}

// The screen point of a point in the web view, for input that goes through the X server.
std::optional<std::pair<int, int>> screen_point(double x, double y) {
  GtkWidget* view = main_web_view();
  // A point outside the view would leave xdotool waiting for a move that never comes.
  if (!view || x < 0 || y < 0 || x >= gtk_widget_get_allocated_width(view) ||
      y >= gtk_widget_get_allocated_height(view)) {
    return std::nullopt;
  }
  GtkWidget* top = gtk_widget_get_toplevel(view);
  int inside_x = 0;
  int inside_y = 0;
  if (!gtk_widget_translate_coordinates(view, top, static_cast<int>(x), static_cast<int>(y),
                                        &inside_x, &inside_y)) {
    return std::nullopt;
  }
  int origin_x = 0;
  int origin_y = 0;
  gdk_window_get_origin(gtk_widget_get_window(top), &origin_x, &origin_y);
  return std::pair{origin_x + inside_x, origin_y + inside_y};
}

// One xdotool command line per step of the scenario: ["move", x, y] moves the
// pointer to a point of the page, ["click", x, y] presses the first button
// there, ["doubleclick", x, y] presses it twice there as a double click, ["type", text] types,
// ["key", "ctrl+z"] presses keys, ["hold", "Next", seconds] holds a key down. With a gap (ms) the
// steps are one command line instead, the gap between each two of them and between the keys of one
// step (0: a burst, as fast as the X server takes them). Empty when a step does not read or a point
// lies outside the window.
std::vector<std::vector<std::string>> xdotool_commands(const nlohmann::json& steps,
                                                       std::optional<unsigned> gap_ms) {
  std::vector<std::vector<std::string>> commands;
  if (!steps.is_array()) return {};
  const std::string key_delay = std::to_string(gap_ms.value_or(30));
  for (const auto& step : steps) {
    const bool named = step.is_array() && !step.empty() && step[0].is_string();
    const std::string kind = named ? step[0].get<std::string>() : "";
    if ((kind == "click" || kind == "doubleclick" || kind == "move") && step.size() == 3 &&
        step[1].is_number() && step[2].is_number()) {
      const auto point = screen_point(step[1].get<double>(), step[2].get<double>());
      if (!point) return {};
      std::vector<std::string> command{"mousemove", "--sync", std::to_string(point->first),
                                       std::to_string(point->second)};
      if (kind == "move") {
        commands.push_back(std::move(command));
        continue;
      }
      command.push_back("click");
      // Well within the window system's double-click time.
      if (kind == "doubleclick") command.insert(command.end(), {"--repeat", "2", "--delay", "60"});
      command.push_back("1");
      commands.push_back(std::move(command));
    } else if ((kind == "type" || kind == "key") && step.size() == 2 && step[1].is_string()) {
      // Each on its own line: type and key take every word after them.
      commands.push_back({kind, "--delay", key_delay, step[1].get<std::string>()});
    } else if (kind == "hold" && step.size() == 3 && step[1].is_string() && step[2].is_number() &&
               step[2].get<double>() >= 0) {
      // The X server repeats the held key (when its auto-repeat is on). The
      // key is let go before its modifiers ("shift+Next": Next, then Shift),
      // so no repeat comes without them.
      const std::string keys = step[1].get<std::string>();
      const auto last = keys.rfind('+');
      const std::string key = last == std::string::npos ? keys : keys.substr(last + 1);
      const std::string seconds = std::to_string(step[2].get<double>());
      std::vector<std::string> command{"keydown", keys, "sleep", seconds, "keyup", key};
      if (last != std::string::npos && last > 0) {
        command.insert(command.end(), {"keyup", keys.substr(0, last)});
      }
      commands.push_back(std::move(command));
    } else {
      return {};
    }
  }
  if (!gap_ms || commands.empty()) return commands;
  std::vector<std::string> chained;
  for (auto& command : commands) {
    if (!chained.empty() && *gap_ms > 0) {
      chained.insert(chained.end(), {"sleep", std::to_string(*gap_ms / 1000.0)});
    }
    chained.insert(chained.end(), command.begin(), command.end());
  }
  return {chained};
}

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

// The steps still to run and the call to answer once all have run.
struct XdotoolRun {
  std::vector<std::vector<std::string>> commands;
  std::size_t next = 0;
  vemra::shell::Reply reply;
};

// Runs the next command of the run, each after the previous one exited.
void run_xdotool(std::unique_ptr<XdotoolRun> run) {
  if (run->next == run->commands.size()) {
    run->reply.resolve(true);
    return;
  }
  std::vector<const char*> argv{"xdotool"};
  for (const std::string& word : run->commands[run->next]) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  run->next += 1;
  g_autoptr(GError) error = nullptr;
  const std::unique_ptr<GSubprocess, ObjectUnref> process(
      g_subprocess_newv(argv.data(), G_SUBPROCESS_FLAGS_NONE, &error));
  if (!process) {
    run->reply.reject(error ? error->message : "xdotool did not start.");
    return;
  }
  g_subprocess_wait_check_async(
      process.get(), nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<XdotoolRun> owned(static_cast<XdotoolRun*>(data));
        g_autoptr(GError) failed = nullptr;
        if (g_subprocess_wait_check_finish(G_SUBPROCESS(source), result, &failed)) {
          run_xdotool(std::move(owned));
        } else {
          owned->reply.reject(failed ? failed->message : "xdotool failed.");
        }
      },
      run.release());
}

// What the fake services saw; read by the scenario through test commands.
struct Observed {
  std::mutex mutex;
  std::vector<std::string> messages;
  std::vector<std::string> opened_addresses;
  std::string clipboard;
  std::string clipboard_html;  // offered only while there is no text, as some programs do
  int open_dialogs = 0;
  std::vector<nlohmann::json> print_dialogs;  // what each print dialog showed when answered
  bool print_dialog_prints = true;            // false: the next dialogs are cancelled
  // Print settings the user changes in the next dialogs before answering, by key.
  std::vector<std::pair<std::string, std::string>> print_dialog_changes;
};

// What a print dialog shows: its printer (and whether the user had to pick it), output,
// paper and how it sits on the window.
nlohmann::json print_dialog_state(GtkPrintUnixDialog* dialog, GtkPrinter* printer,
                                  bool printer_picked) {
  GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
  GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(dialog);
  const auto text = [&](const char* key) {
    const char* value = gtk_print_settings_get(settings, key);
    return value ? std::string(value) : std::string();
  };
  nlohmann::json state{
      {"printer", gtk_printer_get_name(printer)},
      {"printerPicked", printer_picked},
      {"outputUri", text(GTK_PRINT_SETTINGS_OUTPUT_URI)},
      {"paperWidthMm", std::round(gtk_page_setup_get_paper_width(setup, GTK_UNIT_MM))},
      {"paperHeightMm", std::round(gtk_page_setup_get_paper_height(setup, GTK_UNIT_MM))},
      {"embedsPageSetup", static_cast<bool>(gtk_print_unix_dialog_get_embed_page_setup(dialog))},
      {"offersScale",
       (gtk_print_unix_dialog_get_manual_capabilities(dialog) & GTK_PRINT_CAPABILITY_SCALE) != 0},
      {"modal", static_cast<bool>(gtk_window_get_modal(GTK_WINDOW(dialog)))},
      {"onWindow", gtk_window_get_transient_for(GTK_WINDOW(dialog)) != nullptr}};
  g_object_unref(settings);
  return state;
}

// The print dialog's list of printers: its only tree view.
GtkTreeView* find_tree_view(GtkWidget* widget) {
  if (GTK_IS_TREE_VIEW(widget)) return GTK_TREE_VIEW(widget);
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GtkTreeView* found = nullptr;
  gtk_container_forall(
      GTK_CONTAINER(widget),
      +[](GtkWidget* child, gpointer result) {
        auto& view = *static_cast<GtkTreeView**>(result);
        if (!view) view = find_tree_view(child);
      },
      &found);
  return found;
}

// The printer a row of the dialog's list shows, if any; the caller unrefs it.
GtkPrinter* printer_of_row(GtkTreeModel* model, GtkTreeIter* row) {
  for (int column = 0; column < gtk_tree_model_get_n_columns(model); column += 1) {
    if (!g_type_is_a(gtk_tree_model_get_column_type(model, column), G_TYPE_OBJECT)) continue;
    GObject* object = nullptr;
    gtk_tree_model_get(model, row, column, &object, -1);
    if (GTK_IS_PRINTER(object)) return GTK_PRINTER(object);
    if (object) g_object_unref(object);
  }
  return nullptr;
}

// Puts the cursor on the printer's row of the dialog's list, as a click on it does.
void click_printer(GtkWidget* dialog, const std::string& name) {
  GtkTreeView* list = find_tree_view(dialog);
  GtkTreeModel* model = list ? gtk_tree_view_get_model(list) : nullptr;
  if (!model) return;
  GtkTreeIter row;
  for (gboolean more = gtk_tree_model_get_iter_first(model, &row); more;
       more = gtk_tree_model_iter_next(model, &row)) {
    GtkPrinter* printer = printer_of_row(model, &row);
    const bool wanted = printer && name == gtk_printer_get_name(printer);
    if (printer) g_object_unref(printer);
    if (!wanted) continue;
    GtkTreePath* path = gtk_tree_model_get_path(model, &row);
    gtk_tree_view_set_cursor(list, path, nullptr, FALSE);
    gtk_tree_path_free(path);
    return;
  }
}

// Polled: answers each shown print dialog once its printer has been chosen
// for two polls running (its options have then been read).
gboolean answer_print_dialogs(gpointer data) {
  auto& observed = *static_cast<Observed*>(data);
  static GtkWidget* waiting = nullptr;
  static int settled = 0;
  GList* toplevels = gtk_window_list_toplevels();
  GtkWidget* dialog = nullptr;
  for (GList* top = toplevels; top && !dialog; top = top->next) {
    if (GTK_IS_PRINT_UNIX_DIALOG(top->data) && gtk_widget_get_visible(GTK_WIDGET(top->data))) {
      dialog = GTK_WIDGET(top->data);
    }
  }
  g_list_free(toplevels);
  GtkPrinter* printer =
      dialog ? gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog)) : nullptr;
  static int unchosen = 0;
  unchosen = dialog && !printer && dialog == waiting ? unchosen + 1 : 0;
  settled = printer && dialog == waiting ? settled + 1 : 0;
  waiting = dialog;
  // Without a printer of its own choice (no default printer here), the user picks Print to File.
  static bool picked = false;
  if (unchosen == kChoosePrinterPolls) {
    click_printer(dialog, vemra::shell::file_printer_name());
    picked = true;
  }
  if (!printer || settled < 2) return G_SOURCE_CONTINUE;
  bool prints = true;
  {
    std::lock_guard lock(observed.mutex);
    if (!observed.print_dialog_changes.empty()) {
      GtkPrintSettings* settings =
          gtk_print_unix_dialog_get_settings(GTK_PRINT_UNIX_DIALOG(dialog));
      for (const auto& [key, value] : observed.print_dialog_changes) {
        gtk_print_settings_set(settings, key.c_str(), value.c_str());
      }
      gtk_print_unix_dialog_set_settings(GTK_PRINT_UNIX_DIALOG(dialog), settings);
      g_object_unref(settings);
    }
    observed.print_dialogs.push_back(
        print_dialog_state(GTK_PRINT_UNIX_DIALOG(dialog), printer, picked));
    // As the user saw it, kept among the snapshots.
    if (GdkWindow* shown = gtk_widget_get_window(dialog)) {
      GdkPixbuf* picture = gdk_pixbuf_get_from_window(shown, 0, 0, gdk_window_get_width(shown),
                                                      gdk_window_get_height(shown));
      if (picture) {
        const std::filesystem::path folder = VEMRA_E2E_SNAPSHOTS;
        std::filesystem::create_directories(folder);
        const auto file =
            folder / ("print-dialog-" + std::to_string(observed.print_dialogs.size()) + ".png");
        gdk_pixbuf_save(picture, file.c_str(), "png", nullptr, nullptr);
        g_object_unref(picture);
      }
    }
    prints = observed.print_dialog_prints;
  }
  waiting = nullptr;
  settled = 0;
  picked = false;
  gtk_dialog_response(GTK_DIALOG(dialog), prints ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
  return G_SOURCE_CONTINUE;
}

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
  std::expected<vemra::shell::ClipboardContent, std::string> read(
      const vemra::shell::ClipboardLimits& limits) override {
    std::lock_guard lock(observed_.mutex);
    const bool text = !observed_.clipboard.empty();
    if (!text && observed_.clipboard_html.empty()) return vemra::shell::ClipboardContent{};
    auto reading = vemra::shell::ClipboardReading::start(
        text ? vemra::shell::ClipboardFlavour::Text : vemra::shell::ClipboardFlavour::Html, limits);
    if (!reading) return std::unexpected(reading.error());
    reading->take(text ? observed_.clipboard : observed_.clipboard_html);
    return std::move(*reading).finish();
  }
  void write_text(const std::string& text) override {
    std::lock_guard lock(observed_.mutex);
    observed_.clipboard = text;
    observed_.clipboard_html.clear();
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

// A poppler tool's answer for a PDF: pdfinfo's text, one page's text, or one
// page as a PNG (kept among the snapshots) in Base64.
std::expected<std::string, std::string> run_poppler(const nlohmann::json& args,
                                                    const std::filesystem::path& snapshots) {
  const std::string tool = args.value("tool", std::string());
  const std::string path = args.value("path", std::string());
  const std::string page = std::to_string(args.value("page", 1));
  std::vector<std::string> argv;
  std::filesystem::path png;
  if (tool == "pdfinfo") {
    argv = {"pdfinfo", "-l", "1000", path};
  } else if (tool == "pdftotext") {
    argv = {"pdftotext", "-layout", "-f", page, "-l", page, path, "-"};
  } else if (tool == "pdftoppm") {
    const std::string name = args.value("name", std::string());
    if (!valid_snapshot_name(name))
      return std::unexpected("A page image name is letters, digits, '-' and '_'.");
    std::filesystem::create_directories(snapshots);
    png = snapshots / (name + ".png");
    argv = {"pdftoppm",
            "-png",
            "-r",
            std::to_string(args.value("resolution", 60)),
            "-f",
            page,
            "-l",
            page,
            "-singlefile",
            path,
            (snapshots / name).string()};
  } else {
    return std::unexpected("Unknown poppler tool: " + tool);
  }
  std::vector<char*> raw;
  for (auto& arg : argv) raw.push_back(arg.data());
  raw.push_back(nullptr);
  gchar* out = nullptr;
  gchar* err = nullptr;
  gint status = 0;
  GError* error = nullptr;
  const bool ran = g_spawn_sync(nullptr, raw.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                                &out, &err, &status, &error);
  const std::string output = out ? out : "";
  const std::string errors = err ? err : (error ? error->message : "");
  g_free(out);
  g_free(err);
  if (error) g_error_free(error);
  if (!ran || !g_spawn_check_wait_status(status, nullptr))
    return std::unexpected(tool + " failed: " + errors);
  if (png.empty()) return output;
  const std::string bytes = read_text_file(png.string());
  return vemra::base64_encode({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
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
                 "[--close-by-request] [--documents FOLDER] [--time-limit SECONDS] [-- ARGS...]\n";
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
  unsigned scenario_seconds = kDefaultScenarioSeconds;
  std::optional<std::string> documents;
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
    } else if (arg == "--time-limit" && i + 1 < argc) {
      scenario_seconds = static_cast<unsigned>(std::stoul(argv[++i]));
    } else if (arg == "--close-by-request") {
      close_by_request = true;
    } else if (arg == "--documents" && i + 1 < argc) {
      documents = argv[++i];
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
  // Read by GLib the first time a special folder is asked for.
  if (documents) {
    g_mkdir_with_parents(documents->c_str(), 0700);
    std::ofstream(std::filesystem::path(g_get_user_config_dir()) / "user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"" << *documents << "\"\n";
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
      // The window as PNG under the build folder's snapshots, kept as a test
      // artefact; answers the file's path.
      const std::string snapshot = args.value("name", std::string());
      if (!valid_snapshot_name(snapshot)) {
        reply.reject("A snapshot name is letters, digits, '-' and '_'.");
        return true;
      }
      const std::filesystem::path folder = VEMRA_E2E_SNAPSHOTS;
      std::filesystem::create_directories(folder);
      const auto file = folder / (snapshot + ".png");
      shell.save_snapshot(file, [reply, file](std::expected<void, std::string> saved) {
        if (saved) {
          reply.resolve(file.string());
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
    } else if (name == "e2e_pointer") {
      // Pointer steps {kind: press|move|release, x, y} at page coordinates,
      // "intervalMs" apart (by default 8, a mouse's rate); answers once all were sent.
      auto run = std::make_unique<PointerRun>();
      for (const auto& step : args.value("steps", nlohmann::json::array())) {
        run->steps.push_back(
            {step.value("kind", std::string()), step.value("x", 0.0), step.value("y", 0.0)});
      }
      run->done = [reply](bool sent) {
        if (sent) {
          reply.resolve(true);
        } else {
          reply.reject("The web view was not found.");
        }
      };
      // The main loop owns the run from here and deletes it after the last step.
      g_timeout_add_full(G_PRIORITY_DEFAULT, std::max(1u, args.value("intervalMs", 8u)),
                         send_next_pointer_step, run.release(),
                         [](gpointer data) { delete static_cast<PointerRun*>(data); });
    } else if (name == "e2e_write_file") {
      // Writes Base64 bytes to a file, as another program would leave it for the editor to open.
      const auto bytes = vemra::base64_decode(args.value("bytesBase64", std::string()));
      std::ofstream out(args.value("path", std::string()), std::ios::binary | std::ios::trunc);
      if (!bytes || !out.is_open()) {
        reply.reject("The file could not be written.");
        return true;
      }
      out.write(reinterpret_cast<const char*>(bytes->data()),
                static_cast<std::streamsize>(bytes->size()));
      reply.resolve(out.good());
    } else if (name == "e2e_window_size") {
      // The program's window resized; the page sees the size once the X server has applied it.
      GtkWidget* view = main_web_view();
      if (view) {
        gtk_window_resize(GTK_WINDOW(gtk_widget_get_toplevel(view)), args.value("width", 1440),
                          args.value("height", 900));
        reply.resolve(true);
      } else {
        reply.reject("The web view was not found.");
      }
    } else if (name == "e2e_xdotool") {
      // Real input through the X server and the window manager, as a user gives it.
      const auto gap = args.contains("gapMs") && args["gapMs"].is_number_unsigned()
                           ? std::optional<unsigned>(args["gapMs"].get<unsigned>())
                           : std::nullopt;
      auto commands = xdotool_commands(args.value("steps", nlohmann::json::array()), gap);
      if (commands.empty()) {
        reply.reject("The steps do not read, or a point lies outside the window.");
      } else {
        run_xdotool(std::make_unique<XdotoolRun>(std::move(commands), 0, reply));
      }
    } else if (name == "e2e_print_dialogs") {
      // What every answered print dialog showed; `prints` false cancels the next
      // ones, `changes` (print settings by key) are made in them first.
      std::lock_guard lock(observed.mutex);
      if (args.contains("prints")) observed.print_dialog_prints = args.value("prints", true);
      if (args.contains("changes")) {
        observed.print_dialog_changes.clear();
        for (const auto& [key, value] : args["changes"].items()) {
          observed.print_dialog_changes.emplace_back(key, value.get<std::string>());
        }
      }
      reply.resolve(observed.print_dialogs);
    } else if (name == "e2e_poppler") {
      const auto answer = run_poppler(args, VEMRA_E2E_SNAPSHOTS);
      if (answer) {
        reply.resolve(*answer);
      } else {
        reply.reject(answer.error());
      }
    } else if (name == "e2e_clipboard_offer") {
      // What another program offers on the fake clipboard: {text, html}.
      std::lock_guard lock(observed.mutex);
      observed.clipboard = args.value("text", std::string());
      observed.clipboard_html = args.value("html", std::string());
      reply.resolve(nullptr);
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

  g_timeout_add(100, answer_print_dialogs, &observed);
  g_timeout_add_seconds(
      scenario_seconds,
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
