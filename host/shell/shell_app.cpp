#include "host/shell/shell_app.h"

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <optional>

#include "host/shell/glib_handles.h"
#include "host/shell/main_thread.h"
#include "host/shell/task_pool.h"

namespace vemra::shell {
namespace {

constexpr unsigned kWorkerThreads = 4;
constexpr const char* kBridgeHandler = "hostBridge";
constexpr const char* kBridgeScript = "host-bridge.js";

struct ReplyDeleter {
  void operator()(WebKitScriptMessageReply* reply) const {
    webkit_script_message_reply_unref(reply);
  }
};
using ScriptReplyPtr = std::unique_ptr<WebKitScriptMessageReply, ReplyDeleter>;

std::string json_text(const std::string& text) {
  return nlohmann::json(text).dump();
}

void set_window_icons(GtkWindow* window, std::span<const std::span<const std::uint8_t>> icons) {
  GList* list = nullptr;
  for (const auto png : icons) {
    GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
    if (!loader || !gdk_pixbuf_loader_write(loader.get(), png.data(), png.size(), nullptr) ||
        !gdk_pixbuf_loader_close(loader.get(), nullptr)) {
      continue;
    }
    if (auto* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get())) {
      list = g_list_append(list, g_object_ref(pixbuf));
    }
  }
  gtk_window_set_icon_list(window, list);  // takes its own references
  g_list_free_full(list, g_object_unref);
}

}  // namespace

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

ShellBuilder& ShellBuilder::invoke_handler(CommandHandler handler) {
  invoke_handler_ = std::move(handler);
  return *this;
}

ShellBuilder& ShellBuilder::window_event_handler(WindowEventHandler handler) {
  window_event_handler_ = std::move(handler);
  return *this;
}

ShellBuilder& ShellBuilder::extra_page_script(std::string source) {
  extra_scripts_.push_back(std::move(source));
  return *this;
}

// The running window: implements what commands may ask of the shell.
class ShellApp final : public ShellContext {
 public:
  ShellApp(ShellBuilder& builder, const ApplicationContext& context)
      : builder_(builder),
        context_(context),
        policy_(content_security_policy(context.config.content_security_policy,
                                        context.resources.script_hashes())),
        origin_(context.config.scheme + "://" + context.config.host + "/"),
        pool_(kWorkerThreads) {}

  ServiceResult<int> run();

  DialogService& dialogs() override { return *builder_.dialogs_; }
  ClipboardService& clipboard() override { return *builder_.clipboard_; }
  AddressOpener& address_opener() override { return *builder_.address_opener_; }
  void spawn(std::function<void()> task) override { pool_.submit(std::move(task)); }
  void run_on_main(std::function<void()> work) override { run_on_main_and_wait(std::move(work)); }

  ServiceResult<bool> set_window_title(const std::string& title) override {
    if (!window_) return ServiceResult<bool>::fail("The window is closed.");
    gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
    return ServiceResult<bool>::ok(true);
  }

  ServiceResult<bool> close_window() override {
    if (!window_) return ServiceResult<bool>::fail("The window is closed.");
    // After the current call has answered, so the page is not torn down under it.
    post_to_main([this] {
      if (window_) gtk_widget_destroy(window_);
    });
    return ServiceResult<bool>::ok(true);
  }

  ServiceResult<bool> emit(const std::string& event, const nlohmann::json& payload) override {
    if (!view_) return ServiceResult<bool>::fail("The window is closed.");
    const std::string script = "window.hostBridge && window.hostBridge.__emit(" + json_text(event) +
                               ", " + payload.dump() + ");";
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
    return ServiceResult<bool>::ok(true);
  }

  ServiceResult<std::filesystem::path> config_dir() override {
    return ServiceResult<std::filesystem::path>::ok(std::filesystem::path(g_get_user_config_dir()) /
                                                    context_.config.application_id);
  }

 protected:
  void* find_state(std::type_index type) override {
    const auto it = builder_.states_.find(type);
    return it == builder_.states_.end() ? nullptr : it->second.get();
  }

 private:
  const Capability* capability() const {
    for (const auto& capability : context_.config.capabilities) {
      if (capability.windows.contains(context_.config.window.label)) return &capability;
    }
    return nullptr;
  }
  bool allows_shell_command(const std::string& command) const {
    const auto* granted = capability();
    return granted && granted->shell_commands.contains(command);
  }
  bool is_own_address(const char* uri) const {
    return uri && std::string_view(uri).starts_with(origin_);
  }
  bool may_navigate_to(const char* uri) const {
    if (!uri) return false;
    const std::string_view address(uri);
    return is_own_address(uri) || address.starts_with("blob:" + origin_) ||
           address == "about:blank" || address == "about:srcdoc";
  }

  GObjectPtr<WebKitWebContext> make_web_context();
  GObjectPtr<WebKitUserContentManager> make_content_manager();
  void serve(WebKitURISchemeRequest* request);
  void receive(JSCValue* message, WebKitScriptMessageReply* raw_reply);
  bool handle_shell_command(const std::string& command, const nlohmann::json& args,
                            const Reply& reply);
  gboolean answer_script_dialog(WebKitScriptDialog* dialog);
  gboolean decide_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);

  ShellBuilder& builder_;
  const ApplicationContext& context_;
  const std::string policy_;
  const std::string origin_;
  TaskPool pool_;
  GtkWidget* window_ = nullptr;    // owned by GTK until destroyed
  WebKitWebView* view_ = nullptr;  // owned by the window
};

GObjectPtr<WebKitWebContext> ShellApp::make_web_context() {
  const auto& id = context_.config.application_id;
  GCharPtr data_dir(g_build_filename(g_get_user_data_dir(), id.c_str(), "webview", nullptr));
  GCharPtr cache_dir(g_build_filename(g_get_user_cache_dir(), id.c_str(), "webview", nullptr));
  GObjectPtr<WebKitWebsiteDataManager> data_manager(WEBKIT_WEBSITE_DATA_MANAGER(
      g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data_dir.get(),
                   "base-cache-directory", cache_dir.get(), nullptr)));
  GObjectPtr<WebKitWebContext> web_context(
      webkit_web_context_new_with_website_data_manager(data_manager.get()));
  auto* security = webkit_web_context_get_security_manager(web_context.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, context_.config.scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security,
                                                              context_.config.scheme.c_str());
  webkit_web_context_register_uri_scheme(
      web_context.get(), context_.config.scheme.c_str(),
      [](WebKitURISchemeRequest* request, gpointer self) {
        static_cast<ShellApp*>(self)->serve(request);
      },
      this, nullptr);
  return web_context;
}

void ShellApp::serve(WebKitURISchemeRequest* request) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  std::optional<std::string> body;
  const EmbeddedResource* resource = nullptr;
  if (is_own_address(uri)) {
    std::string path = webkit_uri_scheme_request_get_path(request);
    if (path.starts_with('/')) path.erase(0, 1);
    resource = context_.resources.find(path);
    if (resource) body = context_.resources.read(path);
  }
  if (!body) {
    GErrorPtr error(g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found"));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  const auto length = static_cast<gint64>(body->size());
  auto* owned = new std::string(std::move(*body));
  GBytesPtr bytes(g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer text) { delete static_cast<std::string*>(text); },
      owned));
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), length));
  const std::string mime(resource->mime_type);
  webkit_uri_scheme_response_set_content_type(response.get(), mime.c_str());
  auto* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", mime.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", policy_.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

GObjectPtr<WebKitUserContentManager> ShellApp::make_content_manager() {
  GObjectPtr<WebKitUserContentManager> manager(webkit_user_content_manager_new());
  std::vector<std::string> sources;
  auto add_shell_script = [&](const std::string& name) {
    for (const auto& script : context_.host_scripts) {
      if (script.name == name) sources.emplace_back(script.source);
    }
  };
  add_shell_script(kBridgeScript);
  for (const auto& name : builder_.page_scripts_) add_shell_script(name);
  for (const auto& source : builder_.extra_scripts_) sources.push_back(source);
  for (const auto& source : sources) {
    auto* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager.get(), script);
    webkit_user_script_unref(script);
  }
  webkit_user_content_manager_register_script_message_handler_with_reply(manager.get(),
                                                                         kBridgeHandler, nullptr);
  g_signal_connect(manager.get(), "script-message-with-reply-received::hostBridge",
                   G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* message,
                                  WebKitScriptMessageReply* reply, gpointer self) -> gboolean {
                     static_cast<ShellApp*>(self)->receive(message, reply);
                     return TRUE;
                   }),
                   this);
  return manager;
}

void ShellApp::receive(JSCValue* message, WebKitScriptMessageReply* raw_reply) {
  ScriptReplyPtr held(webkit_script_message_reply_ref(raw_reply));
  auto shared_reply = std::make_shared<ScriptReplyPtr>(std::move(held));
  auto js_context = std::make_shared<GObjectPtr<JSCContext>>(
      JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))));
  Reply reply([shared_reply, js_context](bool ok, std::string payload) {
    post_to_main([shared_reply, js_context, ok, payload = std::move(payload)] {
      if (ok) {
        GObjectPtr<JSCValue> value(jsc_value_new_string(js_context->get(), payload.c_str()));
        webkit_script_message_reply_return_value(shared_reply->get(), value.get());
      } else {
        webkit_script_message_reply_return_error_message(shared_reply->get(), payload.c_str());
      }
    });
  });

  // Only our own page may reach the host.
  if (!view_ || !is_own_address(webkit_web_view_get_uri(view_))) {
    reply.reject("This page may not call the host.");
    return;
  }
  GCharPtr text(jsc_value_to_string(message));
  const auto call = nlohmann::json::parse(text ? text.get() : "", nullptr, false);
  if (!call.is_object() || !call.contains("command") || !call["command"].is_string()) {
    reply.reject("The host could not read this request: it is not valid JSON text.");
    return;
  }
  const std::string command = call["command"];
  const nlohmann::json args =
      call.contains("args") && call["args"].is_object() ? call["args"] : nlohmann::json::object();
  if (handle_shell_command(command, args, reply)) return;
  if (builder_.invoke_handler_ && builder_.invoke_handler_(command, args, *this, reply)) return;
  reply.reject("command " + command + " not found");
}

bool ShellApp::handle_shell_command(const std::string& command, const nlohmann::json& args,
                                    const Reply& reply) {
  if (command != kClipboardReadText && command != kClipboardWriteText &&
      command != kOpenExternalUrl) {
    return false;
  }
  if (!allows_shell_command(command)) {
    reply.reject(command + " is not allowed on window " + context_.config.window.label);
    return true;
  }
  const auto text_argument = [&](const char* key) -> std::optional<std::string> {
    if (!args.contains(key) || !args[key].is_string()) {
      reply.reject("invalid args `" + std::string(key) + "` for command `" + command +
                   "`: expected a text");
      return std::nullopt;
    }
    return args[key].get<std::string>();
  };
  if (command == kClipboardReadText) {
    auto text = clipboard().read_text();
    text.value ? reply.resolve(*text.value) : reply.reject(text.error);
  } else if (command == kClipboardWriteText) {
    if (const auto text = text_argument("text")) {
      clipboard().write_text(*text);
      reply.resolve(nullptr);
    }
  } else if (const auto url = text_argument("url")) {
    if (!is_external_address(*url)) {
      reply.reject("Only http, https, mailto and tel addresses can be opened.");
      return true;
    }
    const auto opened = address_opener().open(*url);
    opened.value ? reply.resolve(nullptr) : reply.reject(opened.error);
  }
  return true;
}

gboolean ShellApp::answer_script_dialog(WebKitScriptDialog* dialog) {
  const auto type = webkit_script_dialog_get_dialog_type(dialog);
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) return FALSE;  // the web view's own prompt
  if (type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
    return TRUE;
  }
  const auto* granted = capability();
  const bool confirm = type == WEBKIT_SCRIPT_DIALOG_CONFIRM;
  const bool chosen_ok = granted && granted->message_dialogs &&
                         dialogs().show_message(webkit_script_dialog_get_message(dialog), confirm);
  if (confirm) webkit_script_dialog_confirm_set_confirmed(dialog, chosen_ok);
  return TRUE;
}

gboolean ShellApp::decide_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  may_navigate_to(uri) ? webkit_policy_decision_use(decision)
                       : webkit_policy_decision_ignore(decision);
  return TRUE;
}

ServiceResult<int> ShellApp::run() {
  if (!gtk_init_check(nullptr, nullptr)) {
    return ServiceResult<int>::fail("cannot open the display");
  }
  const auto& window_config = context_.config.window;
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!window_) return ServiceResult<int>::fail("cannot create the window");
  gtk_window_set_title(GTK_WINDOW(window_), window_config.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), window_config.width, window_config.height);
  GdkGeometry hints{};
  hints.min_width = window_config.min_width;
  hints.min_height = window_config.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints, GDK_HINT_MIN_SIZE);
  set_window_icons(GTK_WINDOW(window_), context_.window_icons);

  auto web_context = make_web_context();
  auto content_manager = make_content_manager();
  GObjectPtr<WebKitSettings> settings(webkit_settings_new());
  webkit_settings_set_enable_developer_extras(settings.get(), context_.config.developer_tools);
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), FALSE);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings.get(),
                                                              context_.config.console_to_stdout);
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context.get(),
                                       "user-content-manager", content_manager.get(), "settings",
                                       settings.get(), nullptr));
  if (!view_) return ServiceResult<int>::fail("cannot create the web view");
  const auto& bg = window_config.background;
  const GdkRGBA background{bg.red / 255.0, bg.green / 255.0, bg.blue / 255.0, bg.alpha / 255.0};
  webkit_web_view_set_background_color(view_, &background);

  g_signal_connect(view_, "decide-policy",
                   G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision,
                                  WebKitPolicyDecisionType type, gpointer self) -> gboolean {
                     return static_cast<ShellApp*>(self)->decide_policy(decision, type);
                   }),
                   this);
  g_signal_connect(view_, "create",
                   G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* {
                     return nullptr;
                   }),
                   nullptr);
  g_signal_connect(view_, "script-dialog",
                   G_CALLBACK(+[](WebKitWebView*, WebKitScriptDialog* dialog, gpointer self) {
                     return static_cast<ShellApp*>(self)->answer_script_dialog(dialog);
                   }),
                   this);
  g_signal_connect(window_, "delete-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                     auto* app = static_cast<ShellApp*>(self);
                     if (!app->builder_.window_event_handler_) return FALSE;
                     return app->builder_.window_event_handler_(
                                WindowEvent::CloseRequested, *app) == WindowEventResponse::Prevent;
                   }),
                   this);
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                     auto* app = static_cast<ShellApp*>(self);
                     app->window_ = nullptr;
                     app->view_ = nullptr;
                     gtk_main_quit();
                   }),
                   this);

  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  std::string address = origin_ + window_config.page;
  if (!window_config.page_query.empty()) address += "?" + window_config.page_query;
  webkit_web_view_load_uri(view_, address.c_str());
  gtk_widget_show_all(window_);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
  gtk_main();
  // Tasks still running may wait for the main loop (a dialog, their reply):
  // keep serving it until they are done, so the process can end.
  while (!pool_.idle()) {
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  }
  return ServiceResult<int>::ok(0);
}

ServiceResult<int> ShellBuilder::run(const ApplicationContext& context) {
  if (!dialogs_ || !clipboard_ || !address_opener_) {
    return ServiceResult<int>::fail("the dialog, clipboard and address services are required");
  }
  ShellApp app(*this, context);
  return app.run();
}

}  // namespace vemra::shell
