#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "host/shell/clipboard/x11_selection.h"
#include "host/shell/glib_handles.h"
#include "host/shell/gtk_services.h"
#include "host/shell/main_thread.h"

namespace vemra::shell {
namespace {

constexpr const char* kNoAnswer = "The program holding the clipboard did not answer.";

// What is read from another program, in order of preference: text, in
// UTF-8 or else in Latin-1, and only without any text, HTML.
struct Wanted {
  const char* target;
  ClipboardFlavour flavour;
  const char* charset;  // none: UTF-8
};
constexpr Wanted kWanted[] = {
    {"UTF8_STRING", ClipboardFlavour::Text, nullptr},
    {"text/plain;charset=utf-8", ClipboardFlavour::Text, nullptr},
    {"STRING", ClipboardFlavour::Text, "ISO-8859-1"},
    {"text/html", ClipboardFlavour::Html, nullptr},
};

std::expected<ClipboardContent, std::string> read_from_x11(const std::string& display_name,
                                                           const ClipboardLimits& limits) {
  auto selection = X11Selection::connect(display_name);
  if (!selection) return std::unexpected(selection.error());
  if (!selection->owned()) return ClipboardContent{};
  const auto offered = selection->targets();
  for (const auto& wanted : kWanted) {
    if (!offered.empty() && std::ranges::find(offered, wanted.target) == offered.end()) continue;
    auto reading = ClipboardReading::start(wanted.flavour, limits);
    if (!reading) return std::unexpected(reading.error());
    if (wanted.charset && !reading->recode_from(wanted.charset)) continue;
    switch (selection->convert(wanted.target, *reading)) {
      case X11Selection::End::Complete:
      case X11Selection::End::Stopped:
        return std::move(*reading).finish();
      case X11Selection::End::TimedOut:
        return std::unexpected(kNoAnswer);
      case X11Selection::End::NoSuchTarget:
      case X11Selection::End::Failed:
        break;
    }
  }
  return ClipboardContent{};
}

struct SelectionDataFree {
  void operator()(GtkSelectionData* data) const { gtk_selection_data_free(data); }
};

// One target's bytes through GTK; none when the clipboard has none.
std::optional<std::expected<ClipboardContent, std::string>> read_target_through_gtk(
    GtkClipboard* clipboard, const char* target, ClipboardFlavour flavour,
    const ClipboardLimits& limits) {
  const std::unique_ptr<GtkSelectionData, SelectionDataFree> data(
      gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern(target, FALSE)));
  const auto length = data ? gtk_selection_data_get_length(data.get()) : -1;
  if (length < 0) return std::nullopt;
  auto reading = ClipboardReading::start(flavour, limits);
  if (!reading) return std::unexpected(reading.error());
  reading->take(
      std::span(gtk_selection_data_get_data(data.get()), static_cast<std::size_t>(length)));
  return std::move(*reading).finish();
}

// Through GTK, whole: the clipboard of our own window (whose text came from
// the page) or of a display that is not X. Main thread only.
std::expected<ClipboardContent, std::string> read_through_gtk(const ClipboardLimits& limits) {
  auto* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  if (auto text =
          read_target_through_gtk(clipboard, "UTF8_STRING", ClipboardFlavour::Text, limits)) {
    return std::move(*text);
  }
  // Any other text GTK knows, converted by it.
  if (const GCharPtr text{gtk_clipboard_wait_for_text(clipboard)}) {
    auto reading = ClipboardReading::start(ClipboardFlavour::Text, limits);
    if (!reading) return std::unexpected(reading.error());
    reading->take(std::string_view(text.get()));
    return std::move(*reading).finish();
  }
  if (auto html = read_target_through_gtk(clipboard, "text/html", ClipboardFlavour::Html, limits)) {
    return std::move(*html);
  }
  return ClipboardContent{};
}

class GtkClipboardService final : public ClipboardService {
 public:
  std::expected<ClipboardContent, std::string> read(const ClipboardLimits& limits) override {
    // Another program's clipboard on X is read here, in pieces; our own, or
    // one on another display system, through GTK on the main thread.
    std::optional<std::string> x_display;
    run_on_main_and_wait([&] {
      auto* display = gdk_display_get_default();
      if (display && GDK_IS_X11_DISPLAY(display) &&
          !gdk_selection_owner_get_for_display(display, GDK_SELECTION_CLIPBOARD)) {
        x_display = gdk_display_get_name(display);
      }
    });
    if (x_display) return read_from_x11(*x_display, limits);
    std::expected<ClipboardContent, std::string> read;
    run_on_main_and_wait([&] { read = read_through_gtk(limits); });
    return read;
  }

  void write_text(const std::string& text) override {
    auto* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    gtk_clipboard_set_text(clipboard, text.data(), static_cast<gint>(text.size()));
    gtk_clipboard_store(clipboard);
  }
};

}  // namespace

std::unique_ptr<ClipboardService> make_gtk_clipboard_service() {
  return std::make_unique<GtkClipboardService>();
}

}  // namespace vemra::shell
