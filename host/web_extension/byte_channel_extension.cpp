#include <gio/gunixfdlist.h>
#include <webkit2/webkit-web-extension.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "host/shell/bridge_call.h"
#include "host/shell/byte_channel.h"
#include "host/shell/glib_handles.h"
#include "host/shell/memory_file.h"

// Loaded into the web process: gives our page's bridge two functions that move
// bytes to and from the host as memory files instead of through the web view's
// resource loading, which carries them a few kilobytes at a time.
//   fetch(channelKey, name, done): done(null, ArrayBuffer) with the reply's bytes
//   send(channelKey, Uint8Array, done): done(null, name) once the host has the bytes
// Either answers done(refusalText) instead.
namespace vemra::shell {
namespace {

constexpr const char* kUnreadableReply = "The host's reply could not be read.";

// Set once when the web process loads the extension, for its life.
struct Extension {
  WebKitWebExtension* extension = nullptr;
  std::string origin;  // our page's, e.g. "vemra://app/"
};
Extension the_extension;

// A call waiting for the window's answer: the page's `done`, kept alive until then.
struct Pending {
  GObjectPtr<JSCValue> done;
};

void answer(JSCValue* done, JSCValue* refusal, JSCValue* value) {
  GObjectPtr<JSCValue> ignored(
      jsc_value_function_call(done, JSC_TYPE_VALUE, refusal, JSC_TYPE_VALUE, value, G_TYPE_NONE));
}

void refuse(JSCValue* done, const char* text) {
  auto* context = jsc_value_get_context(done);
  GObjectPtr<JSCValue> refusal(jsc_value_new_string(context, text));
  GObjectPtr<JSCValue> nothing(jsc_value_new_undefined(context));
  answer(done, refusal.get(), nothing.get());
}

void resolve(JSCValue* done, JSCValue* value) {
  GObjectPtr<JSCValue> none(jsc_value_new_null(jsc_value_get_context(done)));
  answer(done, none.get(), value);
}

// The window's reply, or null with the refusal already given to `done`.
GObjectPtr<WebKitUserMessage> finish(GObject* page, GAsyncResult* result, JSCValue* done,
                                     const char* expected, const char* fallback) {
  GErrorSlot error;
  GObjectPtr<WebKitUserMessage> reply(
      webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(page), result, error.out()));
  if (reply && g_object_is_floating(reply.get())) g_object_ref_sink(reply.get());
  const char* name = reply ? webkit_user_message_get_name(reply.get()) : "";
  if (std::string_view(name) == expected) return reply;
  GVariant* parameters = reply ? webkit_user_message_get_parameters(reply.get()) : nullptr;
  const bool told = std::string_view(name) == kBytesRefused && parameters &&
                    g_variant_is_of_type(parameters, G_VARIANT_TYPE_STRING);
  refuse(done, told ? g_variant_get_string(parameters, nullptr) : fallback);
  return nullptr;
}

// An ArrayBuffer with the bytes of the reply's file. It is allocated by the
// script engine and the file read into it: the engine refuses, in the web
// process, buffers over memory it did not allocate.
GObjectPtr<JSCValue> array_buffer_from(JSCContext* context, int fd) {
  const auto length = sealed_memory_file_length(fd);
  if (!length) return nullptr;
  GObjectPtr<JSCValue> array(jsc_value_new_typed_array(context, JSC_TYPED_ARRAY_UINT8, *length));
  gsize count = 0;
  auto* data = static_cast<std::uint8_t*>(jsc_value_typed_array_get_data(array.get(), &count));
  if (count != *length || !read_sealed_memory_file(fd, std::span(data, count))) return nullptr;
  return GObjectPtr<JSCValue>(jsc_value_typed_array_get_buffer(array.get()));
}

void fetched(GObject* page, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
  auto* done = pending->done.get();
  const auto reply = finish(page, result, done, kBytesFollow, kUnreadableReply);
  if (!reply) return;
  auto* files = webkit_user_message_get_fd_list(reply.get());
  const UniqueFd file(
      files && g_unix_fd_list_get_length(files) == 1 ? g_unix_fd_list_get(files, 0, nullptr) : -1);
  auto buffer = file.valid() ? array_buffer_from(jsc_value_get_context(done), file.get()) : nullptr;
  buffer ? resolve(done, buffer.get()) : refuse(done, kUnreadableReply);
}

void sent(GObject* page, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
  auto* done = pending->done.get();
  const auto reply = finish(page, result, done, kBytesKept, kMalformedBytes);
  if (!reply) return;
  GVariant* parameters = webkit_user_message_get_parameters(reply.get());
  if (!parameters || !g_variant_is_of_type(parameters, G_VARIANT_TYPE_STRING)) {
    refuse(done, kMalformedBytes);
    return;
  }
  GObjectPtr<JSCValue> name(
      jsc_value_new_string(jsc_value_get_context(done), g_variant_get_string(parameters, nullptr)));
  resolve(done, name.get());
}

// Sends a message (name, parameters and files) to the window for the page
// the functions were given to; its answer goes to `done`.
void send_to_window(guint64 page_id, const char* name, GVariant* parameters, GUnixFDList* files,
                    JSCValue* done, GAsyncReadyCallback answered) {
  GObjectPtr<WebKitUserMessage> message(WEBKIT_USER_MESSAGE(
      g_object_ref_sink(webkit_user_message_new_with_fd_list(name, parameters, files))));
  auto* page = webkit_web_extension_get_page(the_extension.extension, page_id);
  if (!page) {
    refuse(done, kMalformedBytes);
    return;
  }
  auto pending =
      std::make_unique<Pending>(Pending{GObjectPtr<JSCValue>(JSC_VALUE(g_object_ref(done)))});
  webkit_web_page_send_message_to_view(page, message.get(), nullptr, answered, pending.release());
}

std::string text_of(JSCValue* value) {
  GCharPtr text(jsc_value_to_string(value));
  return text ? text.get() : "";
}

void fetch(JSCValue* key, JSCValue* name, JSCValue* done, gpointer page_id) {
  if (!jsc_value_is_function(done)) return;
  if (!jsc_value_is_string(key) || !jsc_value_is_string(name)) {
    refuse(done, kUnreadableReply);
    return;
  }
  send_to_window(*static_cast<guint64*>(page_id), kFetchBytes,
                 g_variant_new("(ss)", text_of(key).c_str(), text_of(name).c_str()), nullptr, done,
                 fetched);
}

void send(JSCValue* key, JSCValue* bytes, JSCValue* done, gpointer page_id) {
  if (!jsc_value_is_function(done)) return;
  if (!jsc_value_is_string(key) || !jsc_value_is_typed_array(bytes) ||
      jsc_value_typed_array_get_type(bytes) != JSC_TYPED_ARRAY_UINT8) {
    refuse(done, kMalformedBytes);
    return;
  }
  gsize count = 0;
  const auto* data =
      static_cast<const std::uint8_t*>(jsc_value_typed_array_get_data(bytes, &count));
  auto file = sealed_memory_file(std::span(data, data ? count : 0));
  if (!file) {
    refuse(done, kMalformedBytes);
    return;
  }
  GObjectPtr<GUnixFDList> files(g_unix_fd_list_new());
  if (g_unix_fd_list_append(files.get(), file->get(), nullptr) < 0) {
    refuse(done, kMalformedBytes);
    return;
  }
  send_to_window(*static_cast<guint64*>(page_id), kSendBytes,
                 g_variant_new("(st)", text_of(key).c_str(), static_cast<guint64>(count)),
                 files.get(), done, sent);
}

GObjectPtr<JSCValue> function(JSCContext* context, const char* name, GCallback body,
                              guint64 page_id) {
  return GObjectPtr<JSCValue>(jsc_value_new_function(
      context, name, body, new guint64(page_id),
      [](gpointer id) { delete static_cast<guint64*>(id); }, G_TYPE_NONE, 3, JSC_TYPE_VALUE,
      JSC_TYPE_VALUE, JSC_TYPE_VALUE));
}

// Only the top frame of our own page gets the functions, before any of its scripts run.
void window_object_cleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame,
                           gpointer) {
  const char* uri = webkit_frame_get_uri(frame);
  if (!webkit_frame_is_main_frame(frame) || !uri || the_extension.origin.empty() ||
      !std::string_view(uri).starts_with(the_extension.origin)) {
    return;
  }
  GObjectPtr<JSCContext> context(webkit_frame_get_js_context_for_script_world(frame, world));
  const auto page_id = webkit_web_page_get_id(page);
  GObjectPtr<JSCValue> channel(jsc_value_new_object(context.get(), nullptr, nullptr));
  const auto fetch_function = function(context.get(), "fetch", G_CALLBACK(fetch), page_id);
  const auto send_function = function(context.get(), "send", G_CALLBACK(send), page_id);
  jsc_value_object_set_property(channel.get(), "fetch", fetch_function.get());
  jsc_value_object_set_property(channel.get(), "send", send_function.get());
  jsc_context_set_value(context.get(), kByteChannelGlobal, channel.get());
}

}  // namespace
}  // namespace vemra::shell

// The window passes our page's origin as a string.
extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(
    WebKitWebExtension* extension, const GVariant* user_data) {
  using namespace vemra::shell;
  auto* data = const_cast<GVariant*>(user_data);
  if (!data || !g_variant_is_of_type(data, G_VARIANT_TYPE_STRING)) return;
  the_extension = Extension{extension, g_variant_get_string(data, nullptr)};
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                   G_CALLBACK(window_object_cleared), nullptr);
}
