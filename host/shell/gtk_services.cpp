/*
 * Puts native file choosers, message boxes and address launching behind the shell's service
 * interfaces. A dialog is attached to the first visible top-level window and runs a nested main
 * loop until the user responds, so other main-loop work can run before the method returns. Handles
 * release choosers and filters at scope end, while the message dialog is destroyed by hand.
 */
#include "host/shell/gtk_services.h"

#include <gtk/gtk.h>

#include "host/shell/glib_handles.h"

namespace vemra::shell {
namespace {

// The program has one window; dialogs attach to it.
GtkWindow* main_window() {
  // The list is the caller's to free, but the windows in it are not. Popup windows are passed
  // over, and with no match the result is null, which leaves a dialog without a parent.
  GList* windows = gtk_window_list_toplevels();
  GtkWindow* found = nullptr;
  for (GList* item = windows; item; item = item->next) {
    auto* window = GTK_WINDOW(item->data);
    if (gtk_widget_get_visible(GTK_WIDGET(window)) &&
        gtk_window_get_window_type(window) == GTK_WINDOW_TOPLEVEL) {
      found = window;
      break;
    }
  }
  g_list_free(windows);
  return found;
}

GObjectPtr<GtkFileFilter> make_filter(const FileFilter& filter) {
  // A new filter starts with a floating reference; sinking it gives the handle a reference of its
  // own. The chooser keeps another once the filter is added, so it outlives this handle.
  GObjectPtr<GtkFileFilter> gtk_filter(GTK_FILE_FILTER(g_object_ref_sink(gtk_file_filter_new())));
  gtk_file_filter_set_name(gtk_filter.get(), filter.name.c_str());
  for (const auto& pattern : filter.patterns) {
    gtk_file_filter_add_pattern(gtk_filter.get(), pattern.c_str());
  }
  return gtk_filter;
}

std::optional<std::string> run_chooser(GtkFileChooserNative* chooser) {
  // Any response but accept, closing included, gives no value. The answer is a URI when the
  // chooser has one and otherwise a plain file path, so callers must handle both forms.
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) != GTK_RESPONSE_ACCEPT) return std::nullopt;
  GCharPtr uri(gtk_file_chooser_get_uri(GTK_FILE_CHOOSER(chooser)));
  if (uri) return std::string(uri.get());
  GCharPtr path(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser)));
  if (path) return std::string(path.get());
  return std::nullopt;
}

class GtkDialogService final : public DialogService {
 public:
  std::optional<std::string> choose_file_to_open(const std::string& title,
                                                 const FileFilter& filter) override {
    GObjectPtr<GtkFileChooserNative> chooser(gtk_file_chooser_native_new(
        title.c_str(), main_window(), GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr));
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser.get()), FALSE);
    auto gtk_filter = make_filter(filter);
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser.get()), gtk_filter.get());
    return run_chooser(chooser.get());
  }

  std::optional<std::string> choose_file_to_save(const std::string& title, const FileFilter& filter,
                                                 const std::string& suggested_name) override {
    GObjectPtr<GtkFileChooserNative> chooser(gtk_file_chooser_native_new(
        title.c_str(), main_window(), GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr));
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser.get()), TRUE);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser.get()), suggested_name.c_str());
    auto gtk_filter = make_filter(filter);
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser.get()), gtk_filter.get());
    return run_chooser(chooser.get());
  }

  bool show_message(const std::string& text, bool with_cancel) override {
    // The page's text is shown as text, never as a format.
    GtkWidget* dialog = gtk_message_dialog_new(
        main_window(),
        static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        with_cancel ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO,
        with_cancel ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK, "%s", text.c_str());
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    // Closing the dialog without a button gives another response code, so it counts as false even
    // when OK is the only button.
    return response == GTK_RESPONSE_OK;
  }
};

class GioAddressOpener final : public AddressOpener {
 public:
  std::expected<void, std::string> open(const std::string& address) override {
    GErrorSlot error;
    // Validation needs an absolute URI, so text with no scheme is refused before anything is
    // launched. The launch runs only after this succeeded, so the error slot is still empty for
    // it.
    if (!g_uri_is_valid(address.c_str(), G_URI_FLAGS_NONE, error.out())) {
      return std::unexpected(error.message());
    }
    if (!g_app_info_launch_default_for_uri(address.c_str(), nullptr, error.out())) {
      return std::unexpected(error.message());
    }
    return {};
  }
};

}  // namespace

std::unique_ptr<DialogService> make_gtk_dialog_service() {
  return std::make_unique<GtkDialogService>();
}
std::unique_ptr<AddressOpener> make_gio_address_opener() {
  return std::make_unique<GioAddressOpener>();
}

}  // namespace vemra::shell
