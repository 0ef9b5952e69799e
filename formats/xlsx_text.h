#pragma once

#include <string>
#include <string_view>

#include "formats/bounded_text.h"
#include "formats/workbook_limits.h"

namespace vemra::formats {

// Gathers the text of a string item (<si> or <is>): the <t> runs, plain or
// rich, without the phonetic guide (<rPh>) and with _xHHHH_ escapes decoded;
// never much longer than a cell may hold, however long the item.
class XlsxTextCollector {
 public:
  void start(std::string_view local);
  void end(std::string_view local);
  void text(std::string_view chars);
  std::string take();

 private:
  BoundedText text_{kMaxReadTextBytes};
  int phonetic_depth_ = 0;
  bool in_t_ = false;
};

// "_x000D_" as a carriage return, "_x005F_" as "_"; other text unchanged.
std::string decode_xlsx_escapes(std::string_view text);

// The text as a file stores it, so that readers decoding escapes get it back:
// a literal "_xHHHH_" is written "_x005F_xHHHH_", and a control character XML
// cannot hold as its escape ("_x0001_").
std::string escape_xlsx_text(std::string_view text);

// The text with the characters XML reserves in text and attribute values as
// entity references.
std::string xml_text(std::string_view text);

// The text without the control characters XML cannot hold (all below U+0020
// but tab, line feed and carriage return), for parts that have no escapes.
std::string without_xml_controls(std::string_view text);

}  // namespace vemra::formats
