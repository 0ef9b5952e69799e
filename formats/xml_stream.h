#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <expat.h>

#include "formats/import_budget.h"

namespace vemra::formats {

// An element or attribute name split into its namespace URI and local part.
struct XmlName {
  std::string_view uri;
  std::string_view local;
  bool is(std::string_view want_uri, std::string_view want_local) const {
    return local == want_local && uri == want_uri;
  }
};

// The attributes of one start tag, as expat hands them over.
class XmlAttributes {
 public:
  explicit XmlAttributes(const XML_Char** pairs) : pairs_(pairs) {}
  // The value of the attribute with this local name (and namespace when given).
  std::optional<std::string_view> find(std::string_view local,
                                       std::optional<std::string_view> uri = std::nullopt) const;
  bool empty() const { return !pairs_ || !*pairs_; }

 private:
  const XML_Char** pairs_;
};

// A boolean as XML Schema spells it ("true", "false", "1" or "0", blanks
// around allowed); none for any other text.
std::optional<bool> xml_boolean(std::string_view text);
// Whether the attribute with this local name is there and says true.
bool xml_attribute_true(const XmlAttributes& attributes, std::string_view local);

// Receives the events of one document. A handler that sets a failure stops the
// parse at once; that text becomes the parse's result.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void on_start(const XmlName& name, const XmlAttributes& attributes) = 0;
  virtual void on_end(const XmlName& name) = 0;
  virtual void on_text(std::string_view text) = 0;

  void fail(std::string message) {
    if (!failure_) failure_ = std::move(message);
  }
  // True when `result` succeeded; otherwise its error becomes the failure.
  bool passed(std::expected<void, std::string> result) {
    if (!result) fail(std::move(result).error());
    return result.has_value();
  }
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  std::optional<std::string> failure_;
};

struct XmlParserFree {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

// A namespace-aware streaming parser that refuses document type declarations
// (so no entity is ever declared or expanded), bounds element nesting and the
// length of one token, and takes a step of the budget for every element.
class XmlStreamParser {
 public:
  XmlStreamParser(XmlHandler& handler, std::string_view part_name, ImportBudget& budget);
  XmlStreamParser(const XmlStreamParser&) = delete;
  XmlStreamParser& operator=(const XmlStreamParser&) = delete;

  std::expected<void, std::string> feed(std::string_view chunk);
  std::expected<void, std::string> finish();

  static constexpr std::size_t kMaxDepth = 256;

 private:
  std::expected<void, std::string> parse(std::string_view chunk, bool final);
  static void start_element(void* self, const XML_Char* name, const XML_Char** attributes);
  static void end_element(void* self, const XML_Char* name);
  static void character_data(void* self, const XML_Char* text, int length);
  static void doctype_start(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int);
  void refuse(std::string message);
  // expat may still deliver an event or two after a stop; they are dropped.
  bool stopped() const { return refusal_.has_value() || handler_.failure().has_value(); }

  XmlHandler& handler_;
  std::string part_name_;
  ImportBudget& budget_;
  std::unique_ptr<XML_ParserStruct, XmlParserFree> parser_;
  std::size_t depth_ = 0;
  // Bytes handed to expat so far, and how many of the last ones it holds in
  // a token it could not finish yet.
  std::uint64_t fed_ = 0;
  std::uint64_t unfinished_ = 0;
  // Bytes kept back from expat until they at least match the unfinished token.
  std::string held_;
  std::optional<std::string> refusal_;
};

}  // namespace vemra::formats
