// When does the window show a canvas the page drew? A bare web view, painting
// as the editor does (choose_painting), loads a page that redraws a
// grid-sized canvas at odd moments, either at once ("at-once") or in the next
// animation frame ("next-frame"), as an input's handler would. The window
// notes each of its draws; at the end the program prints, for every redraw,
// the time from the page's request to the first draw of the window after it.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/shell/painting_choice.h"

namespace {

constexpr char kPage[] = R"(<!DOCTYPE html><html><body style="margin:0"><canvas id="grid"
width="1400" height="850"></canvas><script>
'use strict';
const context = document.getElementById('grid').getContext('2d');
const atOnce = location.hash === '#at-once';
const requests = [];
let drawn = 0;
function draw() {
  drawn += 1;
  context.fillStyle = drawn % 2 ? '#f4f4f4' : '#ffffff';
  context.fillRect(0, 0, 1400, 850);
  context.fillStyle = '#222';
  context.font = '13px sans-serif';
  for (let cell = 0; cell < 600; cell += 1) context.fillText('cell ' + cell + ' ' + drawn, (cell % 15) * 92 + 4, 16 + Math.floor(cell / 15) * 21);
}
function request() {
  requests.push(performance.timeOrigin + performance.now());
  if (atOnce) draw();
  else requestAnimationFrame(draw);
  if (requests.length < 60) setTimeout(request, 70 + Math.random() * 50);
  else setTimeout(() => (document.title = 'vemra-paint-timing ' + JSON.stringify(requests)), 300);
}
setTimeout(request, 500);
</script></body></html>)";

std::vector<double> draws;  // ms since the epoch

void serve_page(WebKitURISchemeRequest* request, gpointer) {
  GInputStream* stream = g_memory_input_stream_new_from_data(kPage, std::strlen(kPage), nullptr);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(std::strlen(kPage)),
                                   "text/html");
  g_object_unref(stream);
}

gboolean note_draw(GtkWidget*, cairo_t*, gpointer) {
  draws.push_back(static_cast<double>(g_get_real_time()) / 1000.0);
  return FALSE;
}

// The page's requests arrive as a JSON list of times; each is answered by the
// first draw after it.
void report_title(WebKitWebView* view, GParamSpec*, gpointer) {
  const char* title = webkit_web_view_get_title(view);
  if (title == nullptr || std::strncmp(title, "vemra-paint-timing ", 19) != 0) return;
  std::string delays = "[";
  for (const char* at = title + 20; *at != '\0' && *at != ']';) {
    char* end = nullptr;
    const double requested = std::strtod(at, &end);
    if (end == at) break;
    for (const double drawn : draws) {
      if (drawn > requested) {
        if (delays.size() > 1) delays += ',';
        delays += std::to_string(drawn - requested);
        break;
      }
    }
    at = *end == ',' ? end + 1 : end;
  }
  std::printf("vemra-paint-timing {\"delays\":%s]}\n", delays.c_str());
  std::fflush(stdout);
  gtk_main_quit();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s at-once|next-frame\n", argv[0]);
    return 2;
  }
  gtk_init(nullptr, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
  WebKitWebContext* context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "bench", serve_page, nullptr, nullptr);
  GtkWidget* view = webkit_web_view_new_with_context(context);
  vemra::shell::choose_painting(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)));
  g_signal_connect_after(view, "draw", G_CALLBACK(note_draw), nullptr);
  g_signal_connect(view, "notify::title", G_CALLBACK(report_title), nullptr);
  gtk_container_add(GTK_CONTAINER(window), view);
  const std::string address = std::string("bench://page/index.html#") + argv[1];
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), address.c_str());
  gtk_widget_show_all(window);
  gtk_main();
  gtk_widget_destroy(window);
  g_object_unref(context);
  return 0;
}
