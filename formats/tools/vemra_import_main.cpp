// vemra-import FILE: runs the native import on a workbook file and prints the
// workbook document JSON; the time taken goes to standard error. A test and
// benchmark tool, never installed.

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
  auto result = vemra::formats::import_workbook(bytes, format, "Workbook");
  const auto elapsed =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
  if (!result.ok()) {
    std::cerr << result.error() << "\n";
    std::cerr << "time: " << elapsed.count() << " ms\n";
    return 1;
  }
  // Streamed, so the text of a large document is never held whole.
  std::cout << result.value() << "\n";
  std::cerr << "time: " << elapsed.count() << " ms\n";
  return 0;
}
