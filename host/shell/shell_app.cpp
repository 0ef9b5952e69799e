/*
 * Gathers the program's services and handlers, then builds a GTK window around a WebKit view and
 * runs it until it closes. The builder only stores what it is given; its run checks the required
 * services and hands itself to a ShellApp that lives for that one call. Signal handlers receive
 * that app as a bare pointer, so it has to outlive the widgets. Closing travels through the
 * signals: a close request, the load of a blank page so that the old one unloads, destruction of
 * the window, the end of the main loop, and last a wait for running tasks.
 */
#include <gtk/gtk.h>

#include "host/shell/bridge_call.h"
#include "host/shell/glib_handles.h"
#include "host/shell/main_thread.h"
#include "host/shell/painting_choice.h"
#include "host/shell/shell_window.h"

namespace vemra::shell {
namespace {

// Decodes each PNG separately, so an image that fails to load is skipped and the others still
// become icons.
void set_window_icons(GtkWindow* window, std::span<const std::span<const std::uint8_t>> icons) {
  GList* list = nullptr;
  for (const auto png : icons) {
    GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
    if (!loader || !gdk_pixbuf_loader_write(loader.get(), png.data(), png.size(), nullptr) ||
        !gdk_pixbuf_loader_close(loader.get(), nullptr)) {
      continue;
    }
    // The loader owns this pixbuf and goes away at the end of the turn, so the list takes a
    // reference of its own.
    if (auto* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get())) {
      list = g_list_append(list, g_object_ref(pixbuf));
    }
  }
  gtk_window_set_icon_list(window, list);  // takes its own references
  g_list_free_full(list, g_object_unref);
}

}  // namespace

// Only composes the path and creates no folder. The identifier has to be relative: one starting
// with "/" would replace the configuration folder instead of extending it.
std::filesystem::path application_config_dir(const std::string& application_id) {
  return std::filesystem::path(g_get_user_config_dir()) / application_id;
}

// A second call replaces the service but adds its script to the earlier one. The name is looked up
// among the host scripts when the content manager is made, and a name not found there adds
// nothing.
ShellBuilder& ShellBuilder::dialogs(std::unique_ptr<DialogService> service,
                                    std::string page_script) {
  dialogs_ = std::move(service);
  if (!page_script.empty()) page_scripts_.push_back(std::move(page_script));
  return *this;
}

ShellBuilder& ShellBuilder::address_opener(std::unique_ptr<AddressOpener> service,
                                           std::string page_script) {
  address_opener_ = std::move(service);
  if (!page_script.empty()) page_scripts_.push_back(std::move(page_script));
  return *this;
}

ShellBuilder& ShellBuilder::clipboard(std::unique_ptr<ClipboardService> service) {
  clipboard_ = std::move(service);
  return *this;
}

// Asked only about commands the shell does not handle itself; when it answers false, the page's
// call is rejected as not found.
ShellBuilder& ShellBuilder::invoke_handler(CommandHandler handler) {
  invoke_handler_ = std::move(handler);
  return *this;
}

ShellBuilder& ShellBuilder::window_event_handler(WindowEventHandler handler) {
  window_event_handler_ = std::move(handler);
  return *this;
}

// Kept as source text rather than a name, and placed behind the bridge and the services' scripts.
ShellBuilder& ShellBuilder::extra_page_script(std::string source) {
  extra_scripts_.push_back(std::move(source));
  return *this;
}

ShellBuilder& ShellBuilder::early_page_script(std::string source) {
  early_scripts_.push_back(std::move(source));
  return *this;
}

std::expected<int, std::string> ShellApp::run() {
  // Unlike gtk_init, this returns when there is no display, so the caller gets an error text
  // instead of the process ending.
  if (!gtk_init_check(nullptr, nullptr)) {
    return std::unexpected("cannot open the display");
  }
  const auto& window_config = context_.config.window;
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!window_) return std::unexpected("cannot create the window");
  gtk_window_set_title(GTK_WINDOW(window_), window_config.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), window_config.width, window_config.height);
  GdkGeometry hints{};
  hints.min_width = window_config.min_width;
  hints.min_height = window_config.min_height;
  // Only the minimum size is flagged, so the zeros in the other fields of `hints` are ignored.
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints, GDK_HINT_MIN_SIZE);
  set_window_icons(GTK_WINDOW(window_), context_.window_icons);

  // Drawn before the content manager is made, because that writes the key into the bridge script.
  auto key = make_channel_key();
  if (!key) return std::unexpected("cannot draw the bridge key from the system");
  channel_key_ = std::move(*key);
  const auto extension_folder = find_extension_folder();
  if (!extension_folder) return std::unexpected(extension_folder.error());
  auto web_context = make_web_context(*extension_folder);
  auto content_manager = make_content_manager();
  GObjectPtr<WebKitSettings> settings(webkit_settings_new());
  webkit_settings_set_enable_developer_extras(settings.get(), context_.config.developer_tools);
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), FALSE);
  // The page is never gone back to: kept in the page cache, it would not unload
  // (its unload listeners would not run) when the window closes.
  webkit_settings_set_enable_page_cache(settings.get(), FALSE);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings.get(),
                                                              context_.config.console_to_stdout);
  choose_painting(settings.get());
  // The context and the content manager can be given only at construction, so they are passed as
  // properties here. The view holds its own references, and the local handles may go at the end of
  // the function.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context.get(),
                                       "user-content-manager", content_manager.get(), "settings",
                                       settings.get(), nullptr));
  if (!view_) return std::unexpected("cannot create the web view");
  const auto& bg = window_config.background;
  // GDK wants channels from 0 to 1: a red of 51 becomes 0.2. The floating-point divisor keeps
  // whole-number division from cutting it to 0.
  const GdkRGBA background{bg.red / 255.0, bg.green / 255.0, bg.blue / 255.0, bg.alpha / 255.0};
  webkit_web_view_set_background_color(view_, &background);
  keep_input_in_order();

  // The page draws its own tooltips from its controls' titles; the web view's
  // native ones would show the same text again, over menus and dialogs.
  g_signal_connect(view_, "notify::has-tooltip",
                   G_CALLBACK(+[](GObject* view, GParamSpec*, gpointer) {
                     // Setting the property sends this notification again; the check ends that
                     // second round.
                     if (gtk_widget_get_has_tooltip(GTK_WIDGET(view))) {
                       gtk_widget_set_has_tooltip(GTK_WIDGET(view), FALSE);
                     }
                   }),
                   nullptr);
  g_signal_connect(view_, "decide-policy",
                   G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision,
                                  WebKitPolicyDecisionType type, gpointer self) -> gboolean {
                     return static_cast<ShellApp*>(self)->decide_policy(decision, type);
                   }),
                   this);
  g_signal_connect(view_, "create",
                   G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* {
                     // No view is offered, so a page's request for a new window opens none.
                     return nullptr;
                   }),
                   nullptr);
  g_signal_connect(view_, "script-dialog",
                   G_CALLBACK(+[](WebKitWebView*, WebKitScriptDialog* dialog, gpointer self) {
                     return static_cast<ShellApp*>(self)->answer_script_dialog(dialog);
                   }),
                   this);
  // A print the page starts (its print frame's) takes the job the page prepared.
  g_signal_connect(
      view_, "print",
      G_CALLBACK(+[](WebKitWebView*, WebKitPrintOperation* operation, gpointer self) -> gboolean {
        static_cast<ShellApp*>(self)->apply_print_job(operation);
        return FALSE;  // the web view's own dialog prints the frame
      }),
      this);
  watch_print_dialogs();
  g_signal_connect(view_, "user-message-received",
                   G_CALLBACK(+[](WebKitWebView*, WebKitUserMessage* message, gpointer self) {
                     return static_cast<ShellApp*>(self)->receive_user_message(message);
                   }),
                   this);
  // An ordinary load acts only once it is committed, when the new page has replaced the old one.
  // While closing, the start of the blank page's load is reported as well, and its commit destroys
  // the window.
  g_signal_connect(view_, "load-changed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                     auto* app = static_cast<ShellApp*>(self);
                     // Only the blank page's load starts once the window is closing.
                     if (event == WEBKIT_LOAD_STARTED && app->closing_) app->unload_started();
                     if (event != WEBKIT_LOAD_COMMITTED) return;
                     app->forget_page_bytes();
                     app->stop_waiting_for_input();  // the new page takes no earlier input
                     if (app->closing_) app->destroy_window();  // the page has unloaded
                   }),
                   this);
  g_signal_connect(
      view_, "web-process-terminated",
      G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
        auto* app = static_cast<ShellApp*>(self);
        app->forget_page_bytes();
        app->stop_waiting_for_input();  // its input will never be taken
        // With the page's process gone, no commit may follow to finish the closing, so the window
        // is destroyed here. Otherwise the window stays and the program's handler, if there is
        // one, decides what to do.
        if (app->closing_) {
          app->destroy_window();  // nothing is left to unload
          return;
        }
        if (app->builder_.window_event_handler_) {
          app->builder_.window_event_handler_(WindowEvent::WebProcessTerminated, *app);
        }
      }),
      this);
  // Behind the input that came before it.
  g_signal_connect(window_, "delete-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent* event, gpointer self) -> gboolean {
                     // A true answer keeps GTK from destroying the window at once, which leaves
                     // time for the page to unload.
                     return static_cast<ShellApp*>(self)->close_requested(event);
                   }),
                   this);
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                     auto* app = static_cast<ShellApp*>(self);
                     app->unload_deadline_.reset();
                     app->stop_ordering_input();
                     // Tasks can still run after this. With the pointers cleared, emit answers
                     // that the window is closed and receive rejects the call instead of touching
                     // a destroyed view.
                     app->window_ = nullptr;
                     app->view_ = nullptr;
                     gtk_main_quit();
                   }),
                   this);

  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  std::string address = origin_ + window_config.page;
  // The query is configured without its question mark: "a=1" is appended as "?a=1", and an empty
  // one adds nothing.
  if (!window_config.page_query.empty()) address += "?" + window_config.page_query;
  // Loading starts after the handlers are connected, so they hear the first load's signals too.
  webkit_web_view_load_uri(view_, address.c_str());
  gtk_widget_show_all(window_);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
  gtk_main();
  stop_watching_print_dialogs();
  // Tasks still running may wait for the main loop (a dialog, their reply):
  // keep serving it until they are done, so the process can end.
  while (!pool_.idle()) {
    // The iteration does not block, since a last task that ends without posting anything would
    // never wake it. When nothing is pending, the loop sleeps for 1000 microseconds, or 1 ms,
    // before asking the pool again.
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  }
  return 0;
}

std::expected<int, std::string> ShellBuilder::run(const ApplicationContext& context) {
  // The shell's own commands use the clipboard and the address opener without testing for them, so
  // a missing service is refused before any window exists. The command and window-event handlers
  // are tested before use and may be left out.
  if (!dialogs_ || !clipboard_ || !address_opener_) {
    return std::unexpected("the dialog, clipboard and address services are required");
  }
  ShellApp app(*this, context);
  return app.run();
}

}  // namespace vemra::shell
