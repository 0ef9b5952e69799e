/*
 * Parses JSON text through nlohmann's event interface, so that a document can be refused while it
 * is still being read. The parser reports what it meets to the builder, which checks depth and
 * keys and passes the event on to nlohmann's DOM builder, which fills the result's value. A
 * callback that answers false ends the parse, with its reason already in the result.
 */
#include "host/shell/bounded_json.h"

namespace vemra::shell {
namespace {

using Json = nlohmann::json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

// Builds the value as nlohmann's own reader does, counting the depth on the
// way and giving up as soon as it passes the bound.
class BoundedBuilder {
 public:
  // With false, nlohmann's builder answers a parse error by returning false instead of throwing.
  BoundedBuilder(Json& root, ParsedJson& result, const JsonKeyWatch& watch)
      : builder_(root, false), result_(result), watch_(watch) {}

  bool null() { return builder_.null(); }
  bool boolean(bool value) { return builder_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return builder_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return builder_.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const Json::string_t& text) {
    return builder_.number_float(value, text);
  }
  bool string(Json::string_t& value) { return builder_.string(value); }
  bool binary(Json::binary_t& value) { return builder_.binary(value); }
  bool start_object(std::size_t size) { return enter() && builder_.start_object(size); }
  bool key(Json::string_t& value) {
    // Arrays add a level too: in {"a":[{"b":1}]} the watch sees "a" at depth 1 and "b" at depth 3.
    if (watch_ && !watch_(depth_, value)) {
      result_.fault = JsonFault::Refused;
      return false;
    }
    return builder_.key(value);
  }
  bool end_object() {
    --depth_;
    return builder_.end_object();
  }
  bool start_array(std::size_t size) { return enter() && builder_.start_array(size); }
  bool end_array() {
    --depth_;
    return builder_.end_array();
  }
  bool parse_error(std::size_t position, const std::string& last_token,
                   const nlohmann::detail::exception& error) {
    result_.fault = JsonFault::Syntax;
    result_.error = error.what();
    result_.position = position;
    return builder_.parse_error(position, last_token, error);
  }

 private:
  bool enter() {
    // Counted before comparing: level 64 still opens, level 65 is refused before its container is
    // built.
    if (++depth_ <= kMaxJsonDepth) return true;
    result_.fault = JsonFault::TooDeep;
    return false;
  }

  DomBuilder builder_;
  ParsedJson& result_;
  const JsonKeyWatch& watch_;
  std::size_t depth_ = 0;
};

}  // namespace

ParsedJson parse_bounded_json(std::string_view text, const JsonKeyWatch& watch) {
  ParsedJson result;
  BoundedBuilder builder(result.value, result, watch);
  const bool parsed =
      Json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, false);
  if (!parsed && result.fault == JsonFault::None) result.fault = JsonFault::Syntax;
  // Drops whatever was built before the parse failed, so a result with a fault holds null.
  if (!result.ok()) result.value = nullptr;
  return result;
}

}  // namespace vemra::shell
