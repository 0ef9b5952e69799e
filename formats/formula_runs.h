#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vemra::formats {

// End of the run quoted by text[start] ("..." or '...'), a doubled quote
// standing for one; the text's end when it never closes.
inline std::size_t quoted_run_end(std::string_view text, std::size_t start) {
  const char quote = text[start];
  std::size_t i = start + 1;
  while (i < text.size()) {
    if (text[i] == quote) {
      if (i + 1 < text.size() && text[i + 1] == quote) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  return i;
}

// End of the bracketed run opened at text[start], brackets nested; the text's
// end when it never closes.
inline std::size_t bracket_run_end(std::string_view text, std::size_t start) {
  int depth = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] == '[') ++depth;
    if (text[i] == ']' && --depth == 0) return i + 1;
  }
  return text.size();
}

// A sheet name as a formula quotes it: in single quotes, each quote doubled.
inline std::string quoted_sheet(std::string_view name) {
  std::string quoted = "'";
  for (const char c : name) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

// The name inside a quoted sheet name's quotes, each doubled quote read as one.
inline std::string unquoted_sheet(std::string_view inside) {
  std::string name;
  for (std::size_t i = 0; i < inside.size(); ++i) {
    name += inside[i];
    if (inside[i] == '\'') ++i;
  }
  return name;
}

}  // namespace vemra::formats
