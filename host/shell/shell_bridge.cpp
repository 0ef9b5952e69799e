#include "host/shell/bridge_call.h"
#include "host/shell/glib_handles.h"
#include "host/shell/latin1_text.h"
#include "host/shell/main_thread.h"
#include "host/shell/shell_window.h"

// hostBridge: page calls in, replies out, and the shell's own commands.
namespace vemra::shell {
namespace {

constexpr const char* kBridgeHandler = "hostBridge";
constexpr const char* kBridgeScript = "host-bridge.js";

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

// A JavaScript string whose characters are the bytes.
GObjectPtr<JSCValue> latin1_string(JSCContext* context, std::span<const std::uint8_t> bytes) {
  const auto text = latin1_text_utf8(bytes);
  const GBytesPtr utf8(g_bytes_new(text.data(), text.size()));
  return GObjectPtr<JSCValue>(jsc_value_new_string_from_bytes(context, utf8.get()));
}

// The reply value the page's bridge reads: the JSON text, or the text with
// its byte parts as {json, binary: {key: text of one character per byte}}.
GObjectPtr<JSCValue> reply_value(JSCContext* context, const std::string& text,
                                 const BinaryParts& binary) {
  if (binary.empty()) return GObjectPtr<JSCValue>(jsc_value_new_string(context, text.c_str()));
  GObjectPtr<JSCValue> parts(jsc_value_new_object(context, nullptr, nullptr));
  for (const auto& [key, bytes] : binary) {
    const auto carried = latin1_string(context, bytes);
    jsc_value_object_set_property(parts.get(), key.c_str(), carried.get());
  }
  GObjectPtr<JSCValue> value(jsc_value_new_object(context, nullptr, nullptr));
  GObjectPtr<JSCValue> json(jsc_value_new_string(context, text.c_str()));
  jsc_value_object_set_property(value.get(), "json", json.get());
  jsc_value_object_set_property(value.get(), "binary", parts.get());
  return value;
}

// The bytes of a message's "binary" object, by key, each sent as text of one
// character per byte; a rejection text when one is not such text or together
// they exceed the bound (checked before any text is copied out).
std::variant<BinaryParts, std::string> read_binary_parts(JSCValue* binary, std::size_t limit) {
  BinaryParts parts;
  if (!jsc_value_is_object(binary)) return std::string(kMalformedBytes);
  std::unique_ptr<char*, decltype(&g_strfreev)> names(
      jsc_value_object_enumerate_properties(binary), &g_strfreev);
  double total = 0;
  for (char** name = names.get(); name && *name; ++name) {
    GObjectPtr<JSCValue> value(jsc_value_object_get_property(binary, *name));
    if (!value || !jsc_value_is_string(value.get())) return std::string(kMalformedBytes);
    total += message_length(value.get());
    if (total > static_cast<double>(limit)) return std::string(kMessageTooLarge);
    const GBytesPtr utf8(jsc_value_to_string_as_bytes(value.get()));
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(utf8.get(), &size));
    auto bytes = bytes_of_latin1_utf8(std::string_view(data ? data : "", size));
    if (!bytes) return std::string(kMalformedBytes);
    parts.emplace_back(*name, std::move(*bytes));
  }
  return parts;
}

}  // namespace

GObjectPtr<WebKitUserContentManager> ShellApp::make_content_manager() {
  GObjectPtr<WebKitUserContentManager> manager(webkit_user_content_manager_new());
  std::vector<std::string> sources;
  auto add_shell_script = [&](const std::string& name) {
    for (const auto& script : context_.host_scripts) {
      if (script.name == name) sources.emplace_back(script.source);
    }
  };
  add_shell_script(kBridgeScript);
  for (auto& bridge : sources) {
    bridge = bridge_script(bridge, channel_key_, context_.config.max_message_length);
  }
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
  Reply reply([shared_reply, js_context](bool ok, std::string payload, BinaryParts binary) {
    post_to_main([shared_reply, js_context, ok, payload = std::move(payload),
                  binary = std::move(binary)]() mutable {
      if (ok) {
        const auto value = reply_value(js_context->get(), payload, binary);
        webkit_script_message_reply_return_value(shared_reply->get(), value.get());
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
  // A call with bytes comes as {call: text, binary: {key: text of one character per byte}}.
  GObjectPtr<JSCValue> call_text;
  GObjectPtr<JSCValue> binary;
  if (!jsc_value_is_string(message) && jsc_value_is_object(message)) {
    call_text.reset(jsc_value_object_get_property(message, "call"));
    binary.reset(jsc_value_object_get_property(message, "binary"));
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
  if (binary) {
    auto parts = read_binary_parts(binary.get(), context_.config.max_message_bytes);
    if (auto* refused = std::get_if<std::string>(&parts)) {
      reply.reject(std::move(*refused));
      return;
    }
    for (auto& [key, bytes] : std::get<BinaryParts>(parts)) {
      if (!args.is_object() || args.contains(key)) {
        reply.reject(kMalformedBytes);
        return;
      }
      args[key] = nlohmann::json::binary(std::move(bytes));
    }
  }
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
    text ? reply.resolve(*text) : reply.reject(text.error());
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
