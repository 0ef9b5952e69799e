// vemra-import FILE: runs the native import on a workbook file and prints the
// workbook document JSON; the time taken, reading and writing, goes to
// standard error. A test and benchmark tool, never installed.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/workbook_format.h"
#include "formats/workbook_import.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vemra-import FILE\n";
    return 2;
  }
  const std::string path = argv[1];
  const auto started = std::chrono::steady_clock::now();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::cerr << "cannot read " << path << "\n";
    return 1;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  const auto format = vemra::formats::format_from_path(path).value_or("");
  // Written cell by cell as it is made, so neither the document nor its
  // text is ever held whole.
  const auto written =
      vemra::formats::write_imported_workbook(bytes, format, "Workbook", std::cout);
  if (written) std::cout << "\n" << std::flush;
  const auto elapsed =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
  if (!written) std::cerr << written.error() << "\n";
  std::cerr << "time: " << elapsed.count() << " ms\n";
  return written ? 0 : 1;
}
