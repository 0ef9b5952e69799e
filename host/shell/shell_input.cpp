#include <gtk/gtk.h>

#include "host/shell/shell_window.h"

// Pointer input acts after the keys that came before it, however far the page
// is behind (see InputOrder).
namespace vemra::shell {
namespace {

constexpr const char* kKeyTakenHandler = "keyTaken";
constexpr const char* kKeyTakenScript = "key-taken.js";
// The script world of the key messages: page scripts cannot post them.
constexpr const char* kInputWorld = "vemra-input";

bool is_pointer_event(GdkEventType type) {
  switch (type) {
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_MOTION_NOTIFY:
    case GDK_SCROLL:
    case GDK_TOUCH_BEGIN:
    case GDK_TOUCH_UPDATE:
    case GDK_TOUCH_END:
    case GDK_TOUCH_CANCEL:
      return true;
    default:
      return false;
  }
}

}  // namespace

void ShellApp::listen_for_taken_keys(WebKitUserContentManager* manager) {
  for (const auto& script : context_.host_scripts) {
    if (script.name != kKeyTakenScript) continue;
    const std::string source(script.source);
    // Every frame: a key typed into a frame of the page is taken there.
    auto* user_script = webkit_user_script_new_for_world(
        source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kInputWorld, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, user_script);
    webkit_user_script_unref(user_script);
  }
  webkit_user_content_manager_register_script_message_handler_in_world(manager, kKeyTakenHandler,
                                                                       kInputWorld);
  g_signal_connect(manager, "script-message-received::keyTaken",
                   G_CALLBACK(+[](WebKitUserContentManager*, gpointer, gpointer self) {
                     static_cast<ShellApp*>(self)->key_taken();
                   }),
                   this);
}

void ShellApp::keep_input_in_order() {
  // Before the view's own handler, which sends the key to the page and stops
  // it there...
  g_signal_connect(view_, "key-press-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventKey* key, gpointer self) -> gboolean {
                     static_cast<ShellApp*>(self)->key_arrives(key);
                     return GDK_EVENT_PROPAGATE;
                   }),
                   this);
  // ...or hands it on without sending it.
  g_signal_connect_after(view_, "key-press-event",
                         G_CALLBACK(+[](GtkWidget*, GdkEventKey*, gpointer self) -> gboolean {
                           static_cast<ShellApp*>(self)->key_not_sent();
                           return GDK_EVENT_PROPAGATE;
                         }),
                         this);
  g_signal_connect(view_, "event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent* event, gpointer self) -> gboolean {
                     return static_cast<ShellApp*>(self)->hold_if_behind_keys(event);
                   }),
                   this);
}

void ShellApp::key_arrives(const GdkEventKey* key) {
  counted_key_ = seen_keys_.first_sight({key->time, key->hardware_keycode, key->state});
  if (counted_key_) input_order_.key_sent();
}

void ShellApp::key_not_sent() {
  if (counted_key_) input_order_.key_not_sent();
  counted_key_ = false;
}

gboolean ShellApp::hold_if_behind_keys(GdkEvent* event) {
  if (delivering_held_ || !is_pointer_event(event->type) || !input_order_.must_wait()) {
    return GDK_EVENT_PROPAGATE;
  }
  if (!input_order_.holding()) wait_for_keys();
  input_order_.hold(GdkEventPtr(gdk_event_copy(event)), event->type == GDK_MOTION_NOTIFY);
  return GDK_EVENT_STOP;
}

void ShellApp::key_taken() {
  // At once, before the view sends the page its next key.
  deliver_held(input_order_.key_taken());
  // Each key taken shows the page is getting on: the wait starts again.
  if (input_order_.holding()) {
    wait_for_keys();
  } else {
    key_wait_.reset();
  }
}

void ShellApp::wait_for_keys() {
  key_wait_ = TimeoutSource(kKeyWait, [this] {
    // A page busy with its keys makes the view report its process as not
    // responding: keep waiting. A responsive page that has not taken them
    // will not (a key that never reached it).
    if (view_ && !webkit_web_view_get_is_web_process_responsive(view_)) {
      wait_for_keys();
      return;
    }
    stop_waiting_for_keys();
  });
}

void ShellApp::stop_waiting_for_keys() {
  key_wait_.reset();
  deliver_held(input_order_.release_all());
}

void ShellApp::deliver_held(std::vector<GdkEventPtr> events) {
  delivering_held_ = true;
  for (const auto& event : events) gtk_main_do_event(event.get());
  delivering_held_ = false;
}

}  // namespace vemra::shell
