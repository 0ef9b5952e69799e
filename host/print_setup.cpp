/*
 * Turns a page's print request into a job for the shell. prepare_print looks up the print-to-file
 * printer and the PDF folder, has print_job_for check the request and build the job, and hands it
 * to the shell only when the checks pass, so a refused request prepares nothing.
 */
#include "host/print_setup.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <array>
#include <utility>

#include "host/file_name_rules.h"
#include "host/save_destination.h"
#include "host/shell/glib_handles.h"

namespace vemra {
namespace {

// The page's paper names and the PWG names of the same papers.
constexpr std::array<std::pair<const char*, const char*>, 5> kPapers{{
    {"A4", "iso_a4"},
    {"A3", "iso_a3"},
    {"A5", "iso_a5"},
    {"Letter", "na_letter"},
    {"Legal", "na_legal"},
}};

}  // namespace

std::expected<shell::PrintJob, std::string> print_job_for(const PrintRequest& request,
                                                          const std::filesystem::path& pdf_folder,
                                                          const std::string& file_printer) {
  shell::PrintJob job;
  // Names match exactly, case included; one outside the table leaves the paper empty, which the
  // check below turns into an error.
  for (const auto& [name, pwg] : kPapers) {
    if (request.paper_size == name) job.paper = pwg;
  }
  if (job.paper.empty()) return std::unexpected(kUnknownPaper);
  if (request.orientation != "portrait" && request.orientation != "landscape") {
    return std::unexpected(kUnknownOrientation);
  }
  job.landscape = request.orientation == "landscape";
  // Without a file of its own, the dialog's print to file would propose a
  // generic name in the program's working folder.
  const auto file = pdf_folder / suggested_file_name(request.file_title, "pdf");
  // GLib makes a URI only from an absolute path and returns null for a relative one.
  shell::GCharPtr uri(g_filename_to_uri(file.c_str(), nullptr, nullptr));
  if (!uri) return std::unexpected(kInvalidFileName);
  job.settings = {{GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf"},
                  {GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get()}};
  // The output settings above go into the job either way, ready if the user picks print to file in
  // the dialog; only a PDF request names the printer.
  if (request.pdf) job.settings.emplace_back(GTK_PRINT_SETTINGS_PRINTER, file_printer);
  return job;
}

std::filesystem::path pdf_folder() {
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  // GLib returns null when no documents folder is set.
  return documents ? documents : g_get_home_dir();
}

std::expected<nlohmann::json, std::string> prepare_print(shell::ShellContext& shell,
                                                         const PrintRequest& request) {
  const std::string printer = shell::file_printer_name();
  auto job = print_job_for(request, pdf_folder(), printer);
  if (!job) return std::unexpected(job.error());
  shell.prepare_print(std::move(*job));
  return nlohmann::json{{"printer", request.pdf ? nlohmann::json(printer) : nullptr}};
}

}  // namespace vemra
