#include <gtk/gtk.h>

#include <utility>

#include "host/shell/shell_window.h"

// Input acts in the order the window system delivered it, however far the
// page is behind (see InputOrder): the window's input waits here, before the
// view, while the page has not taken what came before it.
namespace vemra::shell {
namespace {

constexpr const char* kInputTakenHandler = "inputTaken";
constexpr const char* kInputTakenScript = "input-taken.js";
// The script world of the input messages: page scripts cannot post them.
constexpr const char* kInputWorld = "vemra-input";
// An input method that hands a key back unhandled (IBus) puts it in the
// window system's queue again with this bit set: the key came before.
constexpr guint kInputMethodResent = 1u << 25;
constexpr guint kFirstButtons = GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK;

// The page sees a pointerdown or pointerup for each of the first three
// buttons pressed or released while no other is held (with one held, it
// sees a pointer move).
bool answered_by_page(const GdkEventButton& button) {
  if (button.button < 1 || button.button > 3) return false;
  guint others = button.state & kFirstButtons;
  if (button.type == GDK_BUTTON_RELEASE) others &= ~(GDK_BUTTON1_MASK << (button.button - 1));
  return others == 0;
}

std::optional<InputKind> input_kind(const GdkEvent* event) {
  switch (event->type) {
    case GDK_KEY_PRESS:
      return InputKind::Key;
    case GDK_KEY_RELEASE:
      return InputKind::KeyRelease;
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
      return answered_by_page(event->button) ? InputKind::Button : InputKind::Pointer;
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
      return answered_by_page(event->button) ? InputKind::RepeatPress : InputKind::Pointer;
    case GDK_MOTION_NOTIFY:
      return InputKind::Motion;
    case GDK_FOCUS_CHANGE:
      return InputKind::Focus;
    case GDK_SCROLL:
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY:
    case GDK_TOUCH_BEGIN:
    case GDK_TOUCH_UPDATE:
    case GDK_TOUCH_END:
    case GDK_TOUCH_CANCEL:
      return InputKind::Pointer;
    default:
      return std::nullopt;
  }
}

// A key an input method took and now hands back: it has its place already.
bool given_back_by_input_method(const GdkEvent* event) {
  return (event->type == GDK_KEY_PRESS || event->type == GDK_KEY_RELEASE) &&
         (event->key.state & kInputMethodResent) != 0;
}

// What the page's message says it took.
TakenInput taken_input(const char* what) {
  if (g_strcmp0(what, "key") == 0) return TakenInput::KeyPress;
  if (g_strcmp0(what, "key-up") == 0) return TakenInput::KeyRelease;
  if (g_strcmp0(what, "composed") == 0) return TakenInput::Composed;
  return TakenInput::Pointer;
}

// The view folds a plain press into the double or triple click press that
// GDK queues right behind it: the page never sees it.
bool folded_by_view(const GdkEvent* event) {
  if (event->type != GDK_BUTTON_PRESS) return false;
  const std::unique_ptr<GdkEvent, GdkEventDeleter> next(gdk_event_peek());
  return next && (next->type == GDK_2BUTTON_PRESS || next->type == GDK_3BUTTON_PRESS);
}

}  // namespace

void ShellApp::listen_for_taken_input(WebKitUserContentManager* manager) {
  for (const auto& script : context_.host_scripts) {
    if (script.name != kInputTakenScript) continue;
    const std::string source(script.source);
    // Every frame: input given to a frame of the page is taken there.
    auto* user_script = webkit_user_script_new_for_world(
        source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kInputWorld, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, user_script);
    webkit_user_script_unref(user_script);
  }
  webkit_user_content_manager_register_script_message_handler_in_world(manager, kInputTakenHandler,
                                                                       kInputWorld);
  g_signal_connect(
      manager, "script-message-received::inputTaken",
      G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self) {
        g_autofree char* what = jsc_value_to_string(webkit_javascript_result_get_js_value(message));
        static_cast<ShellApp*>(self)->input_taken(taken_input(what));
      }),
      this);
}

void ShellApp::keep_input_in_order() {
  // Keys and the window's focus keep their place as the window system's
  // queue delivers them, before GTK: an input method may take a key there
  // and give it to the view only later.
  gdk_event_handler_set(
      +[](GdkEvent* event, gpointer self) { static_cast<ShellApp*>(self)->dispatch_queued(event); },
      this, nullptr);
  g_signal_connect(view_, "event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent* event, gpointer self) -> gboolean {
                     return static_cast<ShellApp*>(self)->order_view_input(event);
                   }),
                   this);
  // After the view's own handler, which sends a key to the page and stops
  // it there, or hands it on to the window without sending it.
  for (const char* signal : {"key-press-event", "key-release-event"}) {
    g_signal_connect_after(view_, signal,
                           G_CALLBACK(+[](GtkWidget*, GdkEventKey* key, gpointer self) -> gboolean {
                             static_cast<ShellApp*>(self)->key_not_sent(key);
                             return GDK_EVENT_PROPAGATE;
                           }),
                           this);
  }
}

void ShellApp::stop_ordering_input() {
  gdk_event_handler_set(
      +[](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
  input_wait_.reset();
  due_soon_.reset();
  if (settling_) g_cancellable_cancel(settling_.get());
  settling_.reset();
}

void ShellApp::dispatch_queued(GdkEvent* event) {
  const bool given_back = for_window(event) && given_back_by_input_method(event);
  const auto* outer = std::exchange(queued_event_, event);
  if (!hold_window_input(event)) gtk_main_do_event(event);
  counted_key_ = nullptr;
  queued_event_ = outer;
  // Only once the view has sent it on: the next key goes after it.
  if (given_back) input_method_done();
}

bool ShellApp::for_window(const GdkEvent* event) const {
  return window_ && event->any.window &&
         gdk_window_get_toplevel(event->any.window) == gtk_widget_get_window(window_);
}

bool ShellApp::hold_window_input(GdkEvent* event) {
  const auto kind = input_kind(event);
  if (!kind || channel_of(*kind) == InputChannel::Pointer || !for_window(event)) return false;
  if (given_back_by_input_method(event)) return false;
  return place_input(event, *kind) == GDK_EVENT_STOP;
}

void ShellApp::input_method_done() {
  // An input method is running: from now on keys go to the view one at a time.
  input_order_.keys_one_at_a_time(true);
  input_order_.input_method_done();
  deliver_due();
  keep_waiting_for_input();
}

gboolean ShellApp::order_view_input(GdkEvent* event) {
  const auto kind = input_kind(event);
  // The view's focus follows the window's.
  if (!kind || kind == InputKind::Focus) return GDK_EVENT_PROPAGATE;
  if (event == replaying_) {
    if (replay_counted_ && channel_of(*kind) == InputChannel::Keys) counted_key_ = event;
    return GDK_EVENT_PROPAGATE;
  }
  const bool key = channel_of(*kind) == InputChannel::Keys;
  if (queued_event_ && queued_event_->type == event->type &&
      gdk_event_get_time(queued_event_) == gdk_event_get_time(event)) {
    // From the window system: a key has its place already; pointer input
    // for a widget inside the view (its own prompt) never reaches the page.
    if (key || event->any.window != gtk_widget_get_window(GTK_WIDGET(view_))) {
      return GDK_EVENT_PROPAGATE;
    }
    return place_input(event, *kind);
  }
  // Inside GTK's dispatch of another event: the view sends round a key the
  // page did not handle. Outside it, input given to the view directly (as a
  // test driver does) keeps its place too.
  const std::unique_ptr<GdkEvent, GdkEventDeleter> current(gtk_get_current_event());
  return current ? GDK_EVENT_PROPAGATE : place_input(event, *kind);
}

gboolean ShellApp::place_input(GdkEvent* event, InputKind kind) {
  if (input_order_.must_wait(kind)) {
    hold_input(GdkEventPtr(gdk_event_copy(event)), kind);
    return GDK_EVENT_STOP;
  }
  input_order_.handed_on(kind);
  if (channel_of(kind) == InputChannel::Keys) counted_key_ = event;
  if (folded_by_view(event)) input_order_.not_sent(InputKind::Button);
  return GDK_EVENT_PROPAGATE;
}

void ShellApp::key_not_sent(const GdkEventKey* key) {
  if (reinterpret_cast<const GdkEvent*>(key) != counted_key_) return;
  counted_key_ = nullptr;
  input_order_.not_sent(key->type == GDK_KEY_PRESS ? InputKind::Key : InputKind::KeyRelease);
  // Not from inside the view's handling of this key.
  if (input_order_.holding())
    due_soon_ = TimeoutSource(std::chrono::milliseconds(0), [this] { deliver_due(); });
}

gboolean ShellApp::close_requested(const GdkEvent* event) {
  if (input_order_.must_wait(InputKind::Close)) {
    const bool close_waiting =
        input_order_.awaiting_close() || input_order_.holding(InputKind::Close);
    if (!close_waiting || !view_ || webkit_web_view_get_is_web_process_responsive(view_)) {
      hold_input(GdkEventPtr(gdk_event_copy(event)), InputKind::Close);
      return TRUE;
    }
    // Asked again while the page does not respond: the waiting close goes
    // ahead now, and the close guard deals with the page.
    stop_waiting_for_input();
    return TRUE;
  }
  input_order_.handed_on(InputKind::Close);
  close_handed_on();
  return TRUE;  // the window goes once its page has unloaded
}

void ShellApp::close_handed_on() {
  if (!input_order_.awaiting_close() || !view_) {
    input_order_.answered(InputChannel::Window);
    ask_to_close();
    return;
  }
  // The page may still be handling the last input taken: a round trip
  // through it comes back once it is done, with its unsaved-changes flag
  // reported to the host.
  settling_.reset(g_cancellable_new());
  webkit_web_view_evaluate_javascript(
      view_, "0", -1, kInputWorld, nullptr, settling_.get(),
      +[](GObject* view, GAsyncResult* result, gpointer self) {
        g_autoptr(GError) error = nullptr;
        g_autoptr(JSCValue) value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
        if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
        static_cast<ShellApp*>(self)->page_settled();
      },
      this);
  keep_waiting_for_input();
}

void ShellApp::page_settled() {
  settling_.reset();
  input_order_.answered(InputChannel::Window);
  ask_to_close();
  deliver_due();
  keep_waiting_for_input();
}

void ShellApp::hold_input(GdkEventPtr event, InputKind kind) {
  const bool waiting = input_order_.holding() || settling_;
  input_order_.hold(std::move(event), kind);
  if (!waiting) keep_waiting_for_input();
}

void ShellApp::input_taken(TakenInput taken) {
  switch (taken) {
    case TakenInput::KeyPress:
      input_order_.answered(InputChannel::Keys);
      break;
    case TakenInput::KeyRelease:
      input_order_.release_answered();
      break;
    case TakenInput::Pointer:
      input_order_.answered(InputChannel::Pointer);
      break;
    case TakenInput::Composed:
      return input_method_done();
  }
  // At once, before the view sends the page anything else.
  deliver_due();
  // Each answer shows the page is getting on: the wait starts again.
  keep_waiting_for_input();
}

void ShellApp::keep_waiting_for_input() {
  if (!input_order_.holding() && !settling_) {
    input_wait_.reset();
    return;
  }
  input_wait_ = TimeoutSource(kInputWait, [this] {
    // A page busy with the input makes the view report its process as not
    // responding: keep waiting. A responsive page that has not taken it
    // will not (input that never reached it).
    if (view_ && !webkit_web_view_get_is_web_process_responsive(view_)) {
      keep_waiting_for_input();
      return;
    }
    stop_waiting_for_input();
  });
}

void ShellApp::stop_waiting_for_input() {
  input_wait_.reset();
  const bool close_settling = settling_ != nullptr;
  if (close_settling) g_cancellable_cancel(settling_.get());
  settling_.reset();
  auto given_up = input_order_.release_all();
  if (close_settling) ask_to_close();
  for (auto& event : given_up) deliver(std::move(event), false);
}

void ShellApp::deliver_due() {
  // A nested main loop inside a delivery (a native dialog) leaves the rest
  // to the delivery that is running.
  if (delivering_) return;
  delivering_ = true;
  while (auto event = input_order_.next_due()) deliver(std::move(*event), true);
  delivering_ = false;
}

void ShellApp::deliver(GdkEventPtr event, bool counted) {
  if (event->type == GDK_DELETE) {
    counted ? close_handed_on() : ask_to_close();
    return;
  }
  if (counted && folded_by_view(event.get())) input_order_.not_sent(InputKind::Button);
  replaying_ = event.get();
  replay_counted_ = counted;
  gtk_main_do_event(event.get());
  replaying_ = nullptr;
  counted_key_ = nullptr;
}

}  // namespace vemra::shell
