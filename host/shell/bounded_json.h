#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vemra::shell {

// No document the program reads nests deeper; copying, printing and freeing a
// value recurse once per level, so deeper text is refused while it is read.
inline constexpr std::size_t kMaxJsonDepth = 64;

enum class JsonFault { None, Syntax, TooDeep, Refused };

struct ParsedJson {
  nlohmann::json value;
  JsonFault fault = JsonFault::None;
  std::string error;         // the JSON reader's text for a syntax fault
  std::size_t position = 0;  // bytes read when the syntax fault was found
  bool ok() const { return fault == JsonFault::None; }
};

// Sees each object key with its nesting depth (1 for the top object's keys);
// false refuses the document.
using JsonKeyWatch = std::function<bool(std::size_t depth, const std::string& key)>;

// Reads JSON text, stopping at once when arrays and objects nest deeper than
// kMaxJsonDepth.
ParsedJson parse_bounded_json(std::string_view text, const JsonKeyWatch& watch = {});

}  // namespace vemra::shell
