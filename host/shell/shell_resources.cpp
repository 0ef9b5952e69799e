#include <libsoup/soup.h>

#include "host/shell/bridge_call.h"
#include "host/shell/glib_handles.h"
#include "host/shell/shell_window.h"

// The page's resources under our scheme, with their security policy.
namespace vemra::shell {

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

// A byte reply is handed out once, then forgotten.
bool ShellApp::serve_byte_reply(WebKitURISchemeRequest* request, const std::string& path) {
  if (!path.starts_with(kByteReplyFolder)) return false;
  auto found = byte_replies_.take(path.substr(std::string_view(kByteReplyFolder).size()));
  if (!found) return false;
  auto* owned = new std::vector<std::uint8_t>(std::move(*found));
  const auto length = static_cast<gint64>(owned->size());
  GBytesPtr bytes(g_bytes_new_with_free_func(
      owned->data(), owned->size(),
      [](gpointer vector) { delete static_cast<std::vector<std::uint8_t>*>(vector); }, owned));
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), length));
  webkit_uri_scheme_response_set_content_type(response.get(), "application/octet-stream");
  webkit_uri_scheme_request_finish_with_response(request, response.get());
  return true;
}

namespace {

void finish_with_error(WebKitURISchemeRequest* request, const std::string& text) {
  GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, text.c_str()));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

void finish_upload(WebKitURISchemeRequest* request, const std::expected<void, std::string>& kept) {
  if (!kept) {
    finish_with_error(request, kept.error());
    return;
  }
  GObjectPtr<GInputStream> empty(g_memory_input_stream_new());
  GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(empty.get(), 0));
  webkit_uri_scheme_response_set_content_type(response.get(), "text/plain");
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

// A posted piece being read, without blocking the window, into the upload's
// buffer after the bytes that came before; the buffer has one byte more than
// reserved, so a piece going past the end shows.
struct ShellApp::PendingUpload {
  ShellApp* app;
  GObjectPtr<WebKitURISchemeRequest> request;
  GObjectPtr<GInputStream> body;
  ByteUploads::Claim claim;

  static void read(std::unique_ptr<PendingUpload> pending) {
    auto& claim = pending->claim;
    auto* stream = pending->body.get();
    auto* buffer = claim.bytes.data() + claim.received;
    const auto size = claim.bytes.size() - claim.received;
    g_input_stream_read_all_async(stream, buffer, size, G_PRIORITY_DEFAULT, nullptr,
                                  &PendingUpload::done, pending.release());
  }

  static void done(GObject* stream, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<PendingUpload> pending(static_cast<PendingUpload*>(data));
    gsize filled = 0;
    GErrorSlot error;
    if (!g_input_stream_read_all_finish(G_INPUT_STREAM(stream), result, &filled, error.out())) {
      finish_with_error(pending->request.get(), kMalformedBytes);
      return;
    }
    finish_upload(pending->request.get(),
                  pending->app->uploads_.store(std::move(pending->claim), filled));
  }
};

// Checked as the bridge checks its messages: our window, showing our page.
// Which frame posted is not told here; the names are unguessable and handed
// out only in answer to a call that carried the top frame's bridge key.
bool ShellApp::is_from_own_page(WebKitURISchemeRequest* request) const {
  return view_ && webkit_uri_scheme_request_get_web_view(request) == view_ &&
         is_own_address(webkit_web_view_get_uri(view_));
}

// A piece of a byte argument posted by the bridge to the name it reserved.
bool ShellApp::serve_upload(WebKitURISchemeRequest* request, const std::string& path) {
  if (!path.starts_with(kUploadFolder)) return false;
  const std::string name = path.substr(std::string_view(kUploadFolder).size());
  if (!is_from_own_page(request)) {
    finish_with_error(request, kNotFromThePage);
    return true;
  }
  if (std::string_view(webkit_uri_scheme_request_get_http_method(request)) != "POST") {
    finish_with_error(request, kMalformedBytes);
    return true;
  }
  auto claim = uploads_.claim(name);
  if (!claim) {
    finish_with_error(request, claim.error());
    return true;
  }
  GObjectPtr<GInputStream> body(webkit_uri_scheme_request_get_http_body(request));
  if (!body) {
    finish_upload(request, uploads_.store(std::move(*claim), 0));
    return true;
  }
  PendingUpload::read(std::make_unique<PendingUpload>(PendingUpload{
      this,
      GObjectPtr<WebKitURISchemeRequest>(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))),
      std::move(body),
      std::move(*claim)}));
  return true;
}

void ShellApp::serve(WebKitURISchemeRequest* request) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  std::optional<std::string> body;
  const EmbeddedResource* resource = nullptr;
  if (is_own_address(uri)) {
    std::string path = webkit_uri_scheme_request_get_path(request);
    if (path.starts_with('/')) path.erase(0, 1);
    if (serve_upload(request, path) || serve_byte_reply(request, path)) return;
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

}  // namespace vemra::shell
