// Printing the page: the print operation takes the paper and settings that
// the page prepared, and the print dialog keeps them.
#include <gtk/gtkunixprint.h>

#include <cmath>
#include <string>

#include "host/shell/shell_window.h"

namespace vemra::shell {
namespace {

struct PaperSizeDeleter {
  void operator()(GtkPaperSize* paper) const { gtk_paper_size_free(paper); }
};
using PaperSizePtr = std::unique_ptr<GtkPaperSize, PaperSizeDeleter>;

// The web view prints a landscape page setup as blank pages; a portrait page
// of the turned paper prints the same page whole.
PaperSizePtr job_paper(const PrintJob& job) {
  PaperSizePtr named(gtk_paper_size_new(job.paper.c_str()));
  if (!job.landscape) return named;
  const double width = gtk_paper_size_get_height(named.get(), GTK_UNIT_MM);
  const double height = gtk_paper_size_get_width(named.get(), GTK_UNIT_MM);
  const std::string name = "custom_" + std::to_string(std::lround(width)) + "x" +
                           std::to_string(std::lround(height)) + "mm";
  return PaperSizePtr(gtk_paper_size_new_custom(
      name.c_str(), gtk_paper_size_get_display_name(named.get()), width, height, GTK_UNIT_MM));
}

}  // namespace

std::string file_printer_name() {
  return g_dgettext("gtk30", "Print to File");
}

void ShellApp::apply_print_job(WebKitPrintOperation* operation) {
  if (!print_job_) return;
  const PrintJob job = std::move(*print_job_);
  print_job_.reset();
  const PaperSizePtr paper = job_paper(job);
  GObjectPtr<GtkPageSetup> setup(gtk_page_setup_new());
  gtk_page_setup_set_paper_size(setup.get(), paper.get());
  gtk_page_setup_set_orientation(setup.get(), GTK_PAGE_ORIENTATION_PORTRAIT);
  gtk_page_setup_set_top_margin(setup.get(), job.margin_mm, GTK_UNIT_MM);
  gtk_page_setup_set_bottom_margin(setup.get(), job.margin_mm, GTK_UNIT_MM);
  gtk_page_setup_set_left_margin(setup.get(), job.margin_mm, GTK_UNIT_MM);
  gtk_page_setup_set_right_margin(setup.get(), job.margin_mm, GTK_UNIT_MM);
  GObjectPtr<GtkPrintSettings> settings(gtk_print_settings_new());
  gtk_print_settings_set_paper_size(settings.get(), paper.get());
  gtk_print_settings_set_orientation(settings.get(), GTK_PAGE_ORIENTATION_PORTRAIT);
  for (const auto& [key, value] : job.settings) {
    gtk_print_settings_set(settings.get(), key.c_str(), value.c_str());
  }
  webkit_print_operation_set_page_setup(operation, setup.get());
  webkit_print_operation_set_print_settings(operation, settings.get());
  print_dialog_expected_ = true;
}

void ShellApp::watch_print_dialogs() {
  print_dialog_hook_ = g_signal_add_emission_hook(
      g_signal_lookup("show", GTK_TYPE_WIDGET), 0,
      +[](GSignalInvocationHint*, guint, const GValue* values, gpointer self) -> gboolean {
        auto* widget = GTK_WIDGET(g_value_get_object(&values[0]));
        if (GTK_IS_PRINT_UNIX_DIALOG(widget))
          static_cast<ShellApp*>(self)->print_dialog_shown(widget);
        return TRUE;  // stays for the window's life
      },
      this, nullptr);
}

void ShellApp::stop_watching_print_dialogs() {
  if (print_dialog_hook_ == 0) return;
  g_signal_remove_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), print_dialog_hook_);
  print_dialog_hook_ = 0;
}

// The page's document is laid out for the prepared paper and scale: another
// paper, orientation or a larger scale chosen here would cut its pages apart
// and leave some blank.
void ShellApp::print_dialog_shown(GtkWidget* dialog) {
  if (!print_dialog_expected_) return;
  print_dialog_expected_ = false;
  auto* print_dialog = GTK_PRINT_UNIX_DIALOG(dialog);
  gtk_print_unix_dialog_set_embed_page_setup(print_dialog, FALSE);
  gtk_print_unix_dialog_set_manual_capabilities(
      print_dialog, static_cast<GtkPrintCapabilities>(
                        gtk_print_unix_dialog_get_manual_capabilities(print_dialog) &
                        ~GTK_PRINT_CAPABILITY_SCALE));
  if (window_) {
    gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(window_));
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  }
}

}  // namespace vemra::shell
