#include "host/shell/bridge_call.h"
#include "host/shell/clipboard/clipboard_reply.h"
#include "host/shell/glib_handles.h"
#include "host/shell/main_thread.h"
#include "host/shell/shell_window.h"

#include <ranges>

// hostBridge: page calls in, replies out, and the shell's own commands.
namespace vemra::shell {
namespace {

constexpr const char* kBridgeHandler = "hostBridge";
constexpr const char* kBridgeScript = "host-bridge.js";
// The JSON helper the bridge shares with the page; it runs first.
constexpr const char* kWellFormedJsonScript = "well-formed-json.js";

struct ReplyDeleter {
  void operator()(WebKitScriptMessageReply* reply) const {
    webkit_script_message_reply_unref(reply);
  }
};
using ScriptReplyPtr = std::unique_ptr<WebKitScriptMessageReply, ReplyDeleter>;

// The message's length in UTF-16 units, learnt without copying its text out.
double message_length(JSCValue* message) {
  if (!jsc_value_is_string(message)) return 0;
  GObjectPtr<JSCValue> length_of(jsc_context_evaluate(
      jsc_value_get_context(message), "(function (text) { return text.length; })", -1));
  GObjectPtr<JSCValue> length(
      jsc_value_function_call(length_of.get(), JSC_TYPE_VALUE, message, G_TYPE_NONE));
  return length && jsc_value_is_number(length.get()) ? jsc_value_to_double(length.get()) : 0;
}

}  // namespace

// The reply value the page's bridge reads: the JSON text, or the text with
// the one-time names its byte parts are fetched by, {json, binary: {key: name}}.
GObjectPtr<JSCValue> ShellApp::reply_value(JSCContext* context, const std::string& text,
                                           BinaryParts binary) {
  if (binary.empty()) return GObjectPtr<JSCValue>(jsc_value_new_string(context, text.c_str()));
  GObjectPtr<JSCValue> parts(jsc_value_new_object(context, nullptr, nullptr));
  for (auto& [key, bytes] : binary) {
    const auto name = page_bytes_.keep_reply(std::move(bytes));
    if (!name) return GObjectPtr<JSCValue>();
    GObjectPtr<JSCValue> carried(jsc_value_new_string(context, name->c_str()));
    jsc_value_object_set_property(parts.get(), key.c_str(), carried.get());
  }
  GObjectPtr<JSCValue> value(jsc_value_new_object(context, nullptr, nullptr));
  GObjectPtr<JSCValue> json(jsc_value_new_string(context, text.c_str()));
  jsc_value_object_set_property(value.get(), "json", json.get());
  jsc_value_object_set_property(value.get(), "binary", parts.get());
  return value;
}

// The sent bytes of a message's "uploads" object ({key: name}), by their
// keys, none of them a key of the arguments; each name is taken once.
std::expected<BinaryParts, std::string> ShellApp::take_uploads(JSCValue* uploads,
                                                               const nlohmann::json& args) {
  if (!jsc_value_is_object(uploads) || !args.is_object()) return std::unexpected(kMalformedBytes);
  BinaryParts taken;
  std::unique_ptr<char*, decltype(&g_strfreev)> keys(jsc_value_object_enumerate_properties(uploads),
                                                     &g_strfreev);
  for (char** key = keys.get(); key && *key; ++key) {
    GObjectPtr<JSCValue> name(jsc_value_object_get_property(uploads, *key));
    if (!name || !jsc_value_is_string(name.get()) || args.contains(*key)) {
      return std::unexpected(kMalformedBytes);
    }
    GCharPtr text(jsc_value_to_string(name.get()));
    auto bytes = page_bytes_.take_upload(text ? text.get() : "");
    if (!bytes) return std::unexpected(bytes.error());
    taken.emplace_back(*key, std::move(*bytes));
  }
  return taken;
}

GObjectPtr<WebKitUserContentManager> ShellApp::make_content_manager() {
  GObjectPtr<WebKitUserContentManager> manager(webkit_user_content_manager_new());
  // First, so it hears every key before any page script does.
  listen_for_taken_input(manager.get());
  std::vector<std::string> sources;
  auto add_shell_script = [&](const std::string& name) {
    for (const auto& script : context_.host_scripts) {
      if (script.name == name) sources.emplace_back(script.source);
    }
  };
  // The bridge takes the JSON helper as it starts, so the helper runs first.
  add_shell_script(kWellFormedJsonScript);
  const auto helpers = sources.size();
  add_shell_script(kBridgeScript);
  for (auto& bridge : sources | std::views::drop(helpers)) {
    bridge = bridge_script(bridge, channel_key_, context_.config.max_message_length,
                           context_.config.max_message_bytes);
  }
  for (const auto& name : builder_.page_scripts_) add_shell_script(name);
  for (const auto& source : builder_.extra_scripts_) sources.push_back(source);
  sources.insert(sources.begin(), builder_.early_scripts_.begin(), builder_.early_scripts_.end());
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
  Reply reply([this, shared_reply, js_context](bool ok, std::string payload, BinaryParts binary) {
    post_to_main([this, shared_reply, js_context, ok, payload = std::move(payload),
                  binary = std::move(binary)]() mutable {
      const auto value = ok ? reply_value(js_context->get(), payload, std::move(binary)) : nullptr;
      if (value) {
        webkit_script_message_reply_return_value(shared_reply->get(), value.get());
      } else if (ok) {
        webkit_script_message_reply_return_error_message(shared_reply->get(), kNoRandomness);
      } else {
        webkit_script_message_reply_return_error_message(shared_reply->get(), payload.c_str());
      }
    });
  });

  // Only our own page may reach the host, and only its top frame (which alone
  // knows the channel key).
  if (!view_ || !is_own_address(webkit_web_view_get_uri(view_))) {
    reply.reject(kNotFromThePage);
    return;
  }
  // A call with bytes comes as {call: text, uploads: {key: name}}, each name
  // one the host gave for bytes the bridge sent beforehand.
  GObjectPtr<JSCValue> call_text;
  GObjectPtr<JSCValue> uploads;
  if (!jsc_value_is_string(message) && jsc_value_is_object(message)) {
    call_text.reset(jsc_value_object_get_property(message, "call"));
    uploads.reset(jsc_value_object_get_property(message, "uploads"));
    message = call_text.get();
  }
  // Measured before the text is copied out, so an oversized message costs no more memory here.
  const auto limit = context_.config.max_message_length;
  if (!message || !jsc_value_is_string(message) ||
      message_length(message) > static_cast<double>(channel_key_.size() + limit)) {
    reply.reject(message && jsc_value_is_string(message) ? kMessageTooLarge : kMalformedBytes);
    return;
  }
  auto call = [&] {
    GCharPtr text(jsc_value_to_string(message));
    return read_bridge_call(text ? text.get() : "", channel_key_, limit);
  }();
  if (auto* refused = std::get_if<std::string>(&call)) {
    reply.reject(std::move(*refused));
    return;
  }
  auto& [command, args] = std::get<BridgeCall>(call);
  BinaryParts bytes;
  if (uploads) {
    auto taken = take_uploads(uploads.get(), args);
    if (!taken) {
      reply.reject(taken.error());
      return;
    }
    bytes = std::move(*taken);
  }
  if (handle_shell_command(command, args, reply)) return;
  if (builder_.invoke_handler_ && builder_.invoke_handler_(command, args, bytes, *this, reply)) {
    return;
  }
  reply.reject("command " + command + " not found");
}

bool ShellApp::handle_shell_command(const std::string& command, const nlohmann::json& args,
                                    const Reply& reply) {
  if (command != kClipboardRead && command != kClipboardReadText &&
      command != kClipboardWriteText && command != kOpenExternalUrl) {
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
  if (command == kClipboardRead || command == kClipboardReadText) {
    // Off the window's thread: the program holding the clipboard may be slow,
    // or be this window, which must stay free to answer.
    spawn([this, reply, text_only = command == kClipboardReadText] {
      const auto& limits = context_.config.clipboard_limits;
      auto read = clipboard().read(limits);
      if (!read) return reply.reject(read.error());
      if (!text_only) return reply.resolve_value(clipboard_read_reply(std::move(*read), limits));
      const auto text = clipboard_text_reply(*read, limits);
      text ? reply.resolve(*text) : reply.reject(text.error());
    });
  } else if (command == kClipboardWriteText) {
    if (const auto text = text_argument("text")) {
      clipboard().write_text(*text);
      reply.resolve(nullptr);
    }
  } else if (const auto url = text_argument("url")) {
    if (!is_external_address(*url)) {
      reply.reject(
          "This address cannot be opened. Only web addresses with a host name, mail addresses "
          "(with at most receivers, a subject and a body) and telephone numbers open outside.");
      return true;
    }
    const auto opened = address_opener().open(*url);
    opened ? reply.resolve(nullptr) : reply.reject(opened.error());
  }
  return true;
}

std::expected<void, std::string> ShellApp::emit(const std::string& event,
                                                const nlohmann::json& payload,
                                                std::function<void(bool heard)> heard) {
  if (!view_) return std::unexpected("The window is closed.");
  // The page's bridge answers how many listeners took the event.
  const std::string script = "window.hostBridge ? window.hostBridge.__emit(" +
                             nlohmann::json(event).dump() + ", " + payload.dump() + ") : 0;";
  using Heard = std::function<void(bool)>;
  auto pending = heard ? std::make_unique<Heard>(std::move(heard)) : nullptr;
  const GAsyncReadyCallback done =
      pending ? +[](GObject* view, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<Heard> told(static_cast<Heard*>(data));
        GError* raw_error = nullptr;
        GObjectPtr<JSCValue> value(
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &raw_error));
        const GErrorPtr error(raw_error);
        (*told)(value && jsc_value_is_number(value.get()) && jsc_value_to_double(value.get()) > 0);
      }
              : nullptr;
  // The callback owns `pending` once WebKit has it.
  webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, done,
                                      pending.release());
  return {};
}

}  // namespace vemra::shell
