/*
 * Turns what a clipboard read found into answers for the page. One form is a JSON object with the
 * bytes beside it, where an overrun is a regular answer naming the limit. The other is plain text,
 * where an overrun or a lack of text becomes an error sentence.
 */
#include "host/shell/clipboard/clipboard_reply.h"

#include <cstring>

namespace vemra::shell {
namespace {

constexpr const char* kNoText = "The clipboard holds no text.";
constexpr std::size_t kMegabyte = 1024 * 1024;

// 200000 as "200,000".
std::string with_thousands(std::size_t number) {
  auto digits = std::to_string(number);
  // Works from the right, so earlier commas do not shift later positions: "1234567" becomes
  // "1234,567", then "1,234,567".
  for (auto at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string overrun_text(ClipboardOverrun overrun, const ClipboardLimits& limits) {
  // Bytes are told in whole megabytes: a limit of 5242880 reads "5 MB of text".
  const auto amount = overrun == ClipboardOverrun::Bytes
                          ? std::to_string(limits.bytes / kMegabyte) + " MB of text"
                          : with_thousands(limits.values) + " values";
  return "The clipboard holds more than " + amount + ", more than a paste takes.";
}

}  // namespace

ReplyValue clipboard_read_reply(ClipboardContent content, const ClipboardLimits& limits) {
  nlohmann::json answer = nlohmann::json::object();
  if (!content.flavour) {
    answer["flavour"] = "none";
    return answer;
  }
  answer["flavour"] = *content.flavour == ClipboardFlavour::Text ? "text" : "html";
  if (content.overrun != ClipboardOverrun::Within) {
    const bool bytes = content.overrun == ClipboardOverrun::Bytes;
    answer["refused"] = bytes ? "too-large" : "too-many-values";
    // The limit that was passed, in the unit of the refusal: bytes or values.
    answer["limit"] = bytes ? limits.bytes : limits.values;
    return answer;
  }
  BinaryParts parts;
  if (content.bytes) parts.emplace_back("content", std::move(*content.bytes));
  return JsonWithBytes{std::move(answer), std::move(parts)};
}

std::expected<std::string, std::string> clipboard_text_reply(const ClipboardContent& content,
                                                             const ClipboardLimits& limits) {
  // An unset flavour compares unequal too, so an empty clipboard and one with HTML get the same
  // answer.
  if (content.flavour != ClipboardFlavour::Text) return std::unexpected(kNoText);
  if (content.overrun != ClipboardOverrun::Within) {
    return std::unexpected(overrun_text(content.overrun, limits));
  }
  std::string text;
  if (!content.bytes) return text;
  // Reserves the full size once, so appending the pieces need not grow the string again and again.
  text.reserve(content.bytes->size());
  const auto read = content.bytes->read_pieces([&](std::span<const std::uint8_t> piece) {
    text.append(reinterpret_cast<const char*>(piece.data()), piece.size());
  });
  if (!read) return std::unexpected(std::string(std::strerror(read.error())));
  // Text of no bytes counts as no text.
  if (text.empty()) return std::unexpected(kNoText);
  return text;
}

}  // namespace vemra::shell
