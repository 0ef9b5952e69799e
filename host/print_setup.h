#pragma once

#include <nlohmann/json.hpp>

#include <expected>
#include <filesystem>
#include <string>

#include "host/shell/print_job.h"
#include "host/shell/shell_context.h"

namespace vemra {

inline constexpr const char* kUnknownPaper = "The print paper size is not known.";
inline constexpr const char* kUnknownOrientation = "The print orientation is not known.";

// What the page's print document was laid out for: paper "A4", "A3", "A5",
// "Letter" or "Legal" and orientation "portrait" or "landscape"; the title a
// printed file is named after; and whether the user asked for a PDF.
struct PrintRequest {
  std::string paper_size;
  std::string orientation;
  std::string file_title;
  bool pdf = false;
};

// The print job of a request: its paper without margins (the document draws
// the sheet's margins, header and footer itself), a printed file proposed as
// "{title}.pdf" in `pdf_folder`, and for a PDF the print-to-file printer.
std::expected<shell::PrintJob, std::string> print_job_for(const PrintRequest& request,
                                                          const std::filesystem::path& pdf_folder,
                                                          const std::string& file_printer);

// The folder a PDF is proposed in: the user's documents folder, else the home folder.
std::filesystem::path pdf_folder();

// Prepares the shell's next print; answers {printer}: the print-to-file
// printer's name for a PDF, else null.
std::expected<nlohmann::json, std::string> prepare_print(shell::ShellContext& shell,
                                                         const PrintRequest& request);

}  // namespace vemra
