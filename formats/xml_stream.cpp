/*
 * Feeds a workbook part to expat piece by piece and passes the events on to a handler, within
 * limits on depth, token length and budget. Callers give the bytes to feed in order and then call
 * finish once; both go through parse, where expat calls the static functions below. Those
 * functions drop events after a stop, apply the limits and then call the handler. A refusal by the
 * parser or a failure set by the handler stops expat, and parse returns that text as the error.
 */
#include "formats/xml_stream.h"

#include <limits>

#include "formats/ascii_case.h"
#include "formats/workbook_limits.h"

namespace vemra::formats {
namespace {

// XML 1.0 allows this character in no document, so it cannot occur in a URI or a name and the
// split is unambiguous.
constexpr XML_Char kNamespaceSeparator = '\x01';

XmlName split_name(const XML_Char* name) {
  const std::string_view full(name);
  const auto separator = full.find(kNamespaceSeparator);
  // A name without a namespace arrives without a separator and gets an empty URI. The views point
  // into expat's memory and hold only during the callback.
  if (separator == std::string_view::npos) return {{}, full};
  return {full.substr(0, separator), full.substr(separator + 1)};
}

}  // namespace

std::optional<bool> xml_boolean(std::string_view text) {
  const std::string_view word = trim_ascii_blanks(text);
  if (word == "true" || word == "1") return true;
  if (word == "false" || word == "0") return false;
  return std::nullopt;
}

bool xml_attribute_true(const XmlAttributes& attributes, std::string_view local) {
  // Text that xml_boolean cannot read counts as false.
  return xml_boolean(attributes.find(local).value_or("")).value_or(false);
}

std::optional<std::string_view> XmlAttributes::find(std::string_view local,
                                                    std::optional<std::string_view> uri) const {
  // expat lists names and values alternately and ends the list with a null pointer. Without a URI
  // the first attribute with the local name wins, whatever its namespace.
  for (const XML_Char** pair = pairs_; *pair; pair += 2) {
    const XmlName name = split_name(pair[0]);
    if (name.local == local && (!uri || name.uri == *uri)) return std::string_view(pair[1]);
  }
  return std::nullopt;
}

XmlStreamParser::XmlStreamParser(XmlHandler& handler, std::string_view part_name,
                                 ImportBudget& budget)
    : handler_(handler),
      part_name_(part_name),
      budget_(budget),
      parser_(XML_ParserCreateNS("UTF-8", kNamespaceSeparator)) {
  // A constructor cannot return an error, so parse reports the missing parser on first use.
  if (!parser_) return;
  // expat keeps this address for its callbacks, so the object must stay where it is while parsing.
  XML_SetUserData(parser_.get(), this);
  XML_SetElementHandler(parser_.get(), &start_element, &end_element);
  XML_SetCharacterDataHandler(parser_.get(), &character_data);
  XML_SetStartDoctypeDeclHandler(parser_.get(), &doctype_start);
  XML_SetParamEntityParsing(parser_.get(), XML_PARAM_ENTITY_PARSING_NEVER);
}

// expat scans a token it could not finish again from its start with every
// new piece; holding pieces back until they are as long as that token keeps
// each byte to three scans at most (new, once more, at the end) however long
// the token grows. A token past its bound is handed over at once, to be
// refused.
std::expected<void, std::string> XmlStreamParser::feed(std::string_view chunk) {
  // With nothing held back, a chunk at least as long as the unfinished token goes straight to
  // expat without a copy.
  if (held_.empty() && chunk.size() >= unfinished_) return parse(chunk, false);
  held_ += chunk;
  // With 1000 unfinished bytes and chunks of 400, the first two are held and the third makes 1200,
  // which is parsed. Success here can mean that bytes are only waiting, so their errors may
  // surface in a later feed or in finish.
  if (held_.size() < unfinished_ && unfinished_ + held_.size() <= kMaxXmlTokenBytes) return {};
  auto parsed = parse(held_, false);
  held_.clear();
  return parsed;
}

std::expected<void, std::string> XmlStreamParser::finish() {
  auto parsed = parse(held_, true);
  held_.clear();
  return parsed;
}

std::expected<void, std::string> XmlStreamParser::parse(std::string_view chunk, bool final) {
  if (!parser_) return std::unexpected("Out of memory while reading " + part_name_ + ".");
  std::size_t offset = 0;
  // The body runs once even for an empty chunk, so that finish can tell expat the document has
  // ended and have it detect an incomplete one.
  do {
    // expat takes int lengths; hand over large chunks in pieces.
    const std::size_t piece =
        std::min<std::size_t>(chunk.size() - offset, std::numeric_limits<int>::max());
    const bool last = final && offset + piece == chunk.size();
    const XML_Status status =
        XML_Parse(parser_.get(), chunk.data() + offset, static_cast<int>(piece), last);
    // The unfinished bytes are charged again because expat rescans them: 1000 unfinished and 1200
    // new count as 2200.
    budget_.count_scanned_bytes(unfinished_ + piece);
    fed_ += piece;
    const XML_Index done = XML_GetCurrentByteIndex(parser_.get());
    // The byte index marks how far expat has got; what was fed beyond it is the open token. A
    // negative index means no position is known, so everything fed counts.
    unfinished_ = done < 0 ? fed_ : fed_ - static_cast<std::uint64_t>(done);
    if (unfinished_ > kMaxXmlTokenBytes) refuse(std::string(kWorkbookTooLargeMessage));
    // Both reasons are checked before the status, because stopping expat also makes XML_Parse fail
    // and its general message would hide the real cause.
    if (refusal_) return std::unexpected(*refusal_);
    if (handler_.failure()) return std::unexpected(*handler_.failure());
    if (status != XML_STATUS_OK) {
      return std::unexpected("The workbook part " + part_name_ + " is not well-formed XML (" +
                             XML_ErrorString(XML_GetErrorCode(parser_.get())) + " at line " +
                             std::to_string(XML_GetCurrentLineNumber(parser_.get())) + ").");
    }
    offset += piece;
  } while (offset < chunk.size());
  return {};
}

void XmlStreamParser::refuse(std::string message) {
  // The first reason is kept; later ones are dropped.
  if (!refusal_) refusal_ = std::move(message);
  XML_StopParser(parser_.get(), XML_FALSE);
}

void XmlStreamParser::start_element(void* self, const XML_Char* name, const XML_Char** attributes) {
  auto& parser = *static_cast<XmlStreamParser*>(self);
  if (parser.stopped()) return;
  // Depth 256 is still accepted and 257 refused. end_element takes the level back.
  if (++parser.depth_ > kMaxDepth) {
    parser.refuse("The workbook part " + parser.part_name_ + " is nested too deeply.");
    return;
  }
  if (auto taken = parser.budget_.take_steps(1); !taken) {
    parser.refuse(std::move(taken).error());
    return;
  }
  parser.handler_.on_start(split_name(name), XmlAttributes(attributes));
  // Setting a failure only records it in the handler; expat is stopped here, after the handler
  // returns.
  if (parser.handler_.failure()) XML_StopParser(parser.parser_.get(), XML_FALSE);
}

void XmlStreamParser::end_element(void* self, const XML_Char* name) {
  auto& parser = *static_cast<XmlStreamParser*>(self);
  if (parser.stopped()) return;
  --parser.depth_;
  parser.handler_.on_end(split_name(name));
  if (parser.handler_.failure()) XML_StopParser(parser.parser_.get(), XML_FALSE);
}

void XmlStreamParser::character_data(void* self, const XML_Char* text, int length) {
  auto& parser = *static_cast<XmlStreamParser*>(self);
  if (parser.stopped()) return;
  // The text has no terminating null, and expat may deliver one run of text in several calls, so
  // handlers have to join the pieces.
  parser.handler_.on_text(std::string_view(text, static_cast<std::size_t>(length)));
  if (parser.handler_.failure()) XML_StopParser(parser.parser_.get(), XML_FALSE);
}

void XmlStreamParser::doctype_start(void* self, const XML_Char*, const XML_Char*, const XML_Char*,
                                    int) {
  auto& parser = *static_cast<XmlStreamParser*>(self);
  // expat calls this at the start of the declaration, before any entity in it is read.
  parser.refuse("The workbook part " + parser.part_name_ +
                " has a document type declaration, which is not accepted.");
}

}  // namespace vemra::formats
