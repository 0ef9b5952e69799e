/*
 * Sets up the web context the page loads in and answers the page's requests under the
 * application's own scheme. make_web_context ties the scheme to a callback that passes each
 * request to serve. There the address is checked, the path looked up among the embedded resources
 * and its prepared body taken. The request then ends either with a not-found error or with a
 * response carrying the content security policy.
 */
#include <libsoup/soup.h>

#include "host/shell/glib_handles.h"
#include "host/shell/shell_window.h"

// The page's resources under our scheme, with their security policy.
namespace vemra::shell {

GObjectPtr<WebKitWebContext> ShellApp::make_web_context(
    const std::filesystem::path& extension_folder) {
  const auto& id = context_.config.application_id;
  GCharPtr data_dir(g_build_filename(g_get_user_data_dir(), id.c_str(), "webview", nullptr));
  GCharPtr cache_dir(g_build_filename(g_get_user_cache_dir(), id.c_str(), "webview", nullptr));
  // Both folders contain the application id, so programs with different ids keep separate web
  // storage and caches.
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
        // The context holds a bare pointer to this ShellApp and no destroy callback, so the app
        // has to outlive the requests.
        static_cast<ShellApp*>(self)->serve(request);
      },
      this, nullptr);
  attach_extension(web_context.get(), extension_folder);
  return web_context;
}

void ShellApp::serve(WebKitURISchemeRequest* request) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  std::optional<std::string> body;
  const EmbeddedResource* resource = nullptr;
  if (is_own_address(uri)) {
    std::string path = webkit_uri_scheme_request_get_path(request);
    // Resource keys have no leading slash: "/app.js" is looked up as "app.js", and "/" as the
    // empty path.
    if (path.starts_with('/')) path.erase(0, 1);
    resource = context_.resources.find(path);
    if (resource) body = prepared_.take(path);
  }
  // A foreign address, an unknown path and a body that could not be taken all end here. Past this
  // point resource is not null, since body is set only after a successful lookup.
  if (!body) {
    GErrorPtr error(g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found"));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  // Read before the next line moves the text out of body.
  const auto length = static_cast<gint64>(body->size());
  // The bytes point into this heap string instead of copying it. The free function deletes it once
  // the last reference to the bytes goes, which may be after serve has returned.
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
