#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vemra::shell {

// How the next print the page starts is set up: the paper its document was
// laid out for, and settings the print dialog starts from.
struct PrintJob {
  std::string paper;  // a PWG paper name: "iso_a4", "na_letter", ...
  bool landscape = false;
  double margin_mm = 0;  // every edge
  // Print settings by their GtkPrintSettings keys ("printer", "output-uri", ...).
  std::vector<std::pair<std::string, std::string>> settings;
};

// The name GTK's print dialog gives its print-to-file printer, in the user's language.
std::string file_printer_name();

}  // namespace vemra::shell
