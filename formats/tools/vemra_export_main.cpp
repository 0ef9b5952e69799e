// vemra-export DOCUMENT.json OUT.xlsx: runs the XLSX export on a workbook
// document, so page-side tests can read the file back with another reader.
// A test tool, never installed.

#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "formats/xlsx_export.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vemra-export DOCUMENT.json OUT.xlsx\n";
    return 2;
  }
  std::ifstream input(argv[1]);
  const auto document = nlohmann::json::parse(input, nullptr, false);
  if (!input || document.is_discarded()) {
    std::cerr << "cannot read a workbook document from " << argv[1] << "\n";
    return 1;
  }
  const auto exported = vemra::formats::export_xlsx(document);
  if (!exported.has_value()) {
    std::cerr << exported.error() << "\n";
    return 1;
  }
  std::ofstream output(argv[2], std::ios::binary);
  output.write(reinterpret_cast<const char*>(exported.value().data()),
               static_cast<std::streamsize>(exported.value().size()));
  if (!output.flush()) {
    std::cerr << "cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
