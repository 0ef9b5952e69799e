#include <gio/gunixfdlist.h>

#include "host/shell/bridge_call.h"
#include "host/shell/byte_channel.h"
#include "host/shell/glib_handles.h"
#include "host/shell/shell_window.h"

// The shell's web-process extension: loaded from beside the program, told our
// page's origin, and answered when it moves bytes for the page's bridge.
namespace vemra::shell {
namespace {

GObjectPtr<WebKitUserMessage> message(const char* name, GVariant* parameters,
                                      GUnixFDList* files = nullptr) {
  return GObjectPtr<WebKitUserMessage>(WEBKIT_USER_MESSAGE(
      g_object_ref_sink(webkit_user_message_new_with_fd_list(name, parameters, files))));
}

GObjectPtr<WebKitUserMessage> refusal(const std::string& text) {
  return message(kBytesRefused, g_variant_new_string(text.c_str()));
}

}  // namespace

std::expected<std::filesystem::path, std::string> find_extension_folder() {
  // The program's own file, links resolved: the extension is installed beside
  // it and is never looked for anywhere else.
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  const auto folder = program.parent_path() / kExtensionFolder;
  if (error || !std::filesystem::is_regular_file(folder / kExtensionLibrary, error)) {
    return std::unexpected("cannot find the web extension " +
                           (folder / kExtensionLibrary).string());
  }
  return folder;
}

void ShellApp::attach_extension(WebKitWebContext* web_context,
                                const std::filesystem::path& folder) {
  webkit_web_context_set_web_extensions_directory(web_context, folder.c_str());
  g_signal_connect(web_context, "initialize-web-extensions",
                   G_CALLBACK(+[](WebKitWebContext* context, gpointer self) {
                     const auto& origin = static_cast<ShellApp*>(self)->origin_;
                     webkit_web_context_set_web_extensions_initialization_user_data(
                         context, g_variant_new_string(origin.c_str()));
                   }),
                   this);
}

gboolean ShellApp::receive_user_message(WebKitUserMessage* received) {
  const std::string_view name = webkit_user_message_get_name(received);
  if (name != kFetchBytes && name != kSendBytes) return FALSE;
  const auto answer = answer_byte_message(name, webkit_user_message_get_parameters(received),
                                          webkit_user_message_get_fd_list(received));
  webkit_user_message_send_reply(received, answer.get());
  return TRUE;
}

// Checked as the bridge checks its calls: our page in our window, and the key
// only its top frame's bridge knows.
GObjectPtr<WebKitUserMessage> ShellApp::answer_byte_message(std::string_view name,
                                                            GVariant* parameters,
                                                            GUnixFDList* files) {
  const bool fetch = name == kFetchBytes;
  const auto* shape = fetch ? G_VARIANT_TYPE("(ss)") : G_VARIANT_TYPE("(st)");
  if (!parameters || !g_variant_is_of_type(parameters, shape)) return refusal(kMalformedBytes);
  GVariantPtr first(g_variant_get_child_value(parameters, 0));
  const char* key = g_variant_get_string(first.get(), nullptr);
  if (!view_ || !is_own_address(webkit_web_view_get_uri(view_)) || channel_key_.empty() ||
      channel_key_ != key) {
    return refusal(kNotFromThePage);
  }
  GVariantPtr second(g_variant_get_child_value(parameters, 1));
  if (fetch) {
    auto bytes = page_bytes_.hand_out_reply(g_variant_get_string(second.get(), nullptr));
    if (!bytes) return refusal(bytes.error());
    // The list sends its own copy of the descriptor; the file lives until the
    // web process has read it and closed its end.
    GObjectPtr<GUnixFDList> sent(g_unix_fd_list_new());
    if (g_unix_fd_list_append(sent.get(), bytes->fd(), nullptr) < 0) {
      return refusal(kMalformedBytes);
    }
    return message(kBytesFollow, nullptr, sent.get());
  }
  UniqueFd file(
      files && g_unix_fd_list_get_length(files) == 1 ? g_unix_fd_list_get(files, 0, nullptr) : -1);
  const auto kept = page_bytes_.receive_upload(std::move(file), g_variant_get_uint64(second.get()));
  return kept ? message(kBytesKept, g_variant_new_string(kept->c_str())) : refusal(kept.error());
}

}  // namespace vemra::shell
