/*
 * Feeds clipboard data in pieces to ClipboardReading and checks what it keeps, then checks the
 * replies built from the result. A reading is started with a flavour and limits, may be told a
 * character set or a size, takes pieces until it refuses one, and is finished once. Past a limit
 * the content holds no bytes but still says which limit was passed, and the replies turn that into
 * JSON for the page or a sentence.
 */
#include "host/shell/clipboard/clipboard_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shell/clipboard/clipboard_reply.h"
#include "sealed_test_bytes.h"

namespace vemra::shell {
namespace {

using Pieces = std::vector<std::string>;

// Runs a whole reading. The character set is given before the first piece, since the pieces are
// converted as they come.
ClipboardContent read(ClipboardFlavour flavour, const Pieces& pieces, ClipboardLimits limits,
                      const char* charset = nullptr) {
  auto reading = ClipboardReading::start(flavour, limits);
  EXPECT_TRUE(reading.has_value());
  if (charset) EXPECT_TRUE(reading->recode_from(charset));
  for (const auto& piece : pieces) {
    // A refused piece means that a limit was passed, so the rest is not offered.
    if (!reading->take(piece)) break;
  }
  // Finishing uses the reading up, hence the move; it must not be touched afterwards.
  auto content = std::move(*reading).finish();
  EXPECT_TRUE(content.has_value());
  return std::move(*content);
}

std::string text_of(const ClipboardContent& content) {
  // Marks missing bytes with a text, so that they can be told from content that is present but
  // empty.
  if (!content.bytes) return "(none)";
  const auto bytes = testing::contents(*content.bytes);
  return std::string(bytes.begin(), bytes.end());
}

// Text is counted as a paste parts it: tabs part cells, and CR LF, a lone CR
// or LF end a line, also where a piece ends between CR and LF.
TEST(ClipboardReading, TextIsRefusedOncePastTheValuesAPasteTakes) {
  // Counting goes on across pieces. "a\r", "\nb\r", "\nc" holds three values, because the LF that
  // opens a piece belongs to the CR before it; counted as a line end of its own it would push the
  // total past three.
  const ClipboardLimits three{.bytes = 1000, .values = 3};
  const struct {
    const char* name;
    Pieces pieces;
    bool kept;
  } cases[] = {
      {"three values", {"a\tb\nc"}, true},
      {"four values", {"a\tb\nc\td"}, false},
      {"CR LF ends one line", {"a\r\nb\r\nc"}, true},
      {"lone CRs end lines", {"a\rb\rc\rd"}, false},
      {"CR and LF in two pieces", {"a\r", "\nb\r", "\nc"}, true},
      {"the fourth value in a later piece", {"a\t", "b\t", "c\t", "d"}, false},
  };
  for (const auto& item : cases) {
    const auto content = read(ClipboardFlavour::Text, item.pieces, three);
    EXPECT_EQ(content.overrun, item.kept ? ClipboardOverrun::Within : ClipboardOverrun::Values)
        << item.name;
    EXPECT_EQ(content.bytes.has_value(), item.kept) << item.name;
  }
}

TEST(ClipboardReading, BytesPastTheLimitAreNeverKept) {
  const ClipboardLimits eight{.bytes = 8, .values = 100};
  const auto at_limit = read(ClipboardFlavour::Text, {"abcd", "efgh"}, eight);
  EXPECT_EQ(text_of(at_limit), "abcdefgh");
  // 3 + 4 + 2 makes 9 bytes, one past the limit. The seven that did fit are dropped too, rather
  // than handed on as a cut-off document.
  const auto past = read(ClipboardFlavour::Html, {"<p>", "abcd", "ef"}, eight);
  EXPECT_EQ(past.overrun, ClipboardOverrun::Bytes);
  EXPECT_FALSE(past.bytes.has_value());
  // The flavour survives the overrun, as the reply names it.
  EXPECT_EQ(past.flavour, ClipboardFlavour::Html);

  auto reading = ClipboardReading::start(ClipboardFlavour::Text, eight);
  EXPECT_FALSE(reading->announce(9)) << "an announced size past the limit ends it unread";
  // After the refused announcement even a single byte is turned down, and finishing still reports
  // the byte limit.
  EXPECT_FALSE(reading->take(std::string_view("a")));
  EXPECT_EQ(std::move(*reading).finish()->overrun, ClipboardOverrun::Bytes);
}

// What cells cannot hold is the page's to say: the host passes it on whole.
TEST(ClipboardReading, TextKeepsWhatItHeldByteForByte) {
  const ClipboardLimits roomy{.bytes = 100, .values = 100};
  // The explicit length is needed because the text holds a NUL, at which a plain C string would
  // end.
  const std::string with_nul("left\0right\tB1\nA2\tB2", 19);
  EXPECT_EQ(text_of(read(ClipboardFlavour::Text, {with_nul}, roomy)), with_nul);
  // The byte ff is not valid in UTF-8 and still comes through unchanged, neither refused nor
  // replaced.
  EXPECT_EQ(text_of(read(ClipboardFlavour::Text, {"Ana \xff Kos"}, roomy)), "Ana \xff Kos");
  EXPECT_EQ(
      read(ClipboardFlavour::Html, {"<td>\t</td><td>\t</td>"}, {.bytes = 100, .values = 1}).overrun,
      ClipboardOverrun::Within)
      << "HTML has no values to count";
}

TEST(ClipboardReading, OtherCharacterSetsArriveAsUtf8) {
  const ClipboardLimits roomy{.bytes = 100, .values = 100};
  // In ISO-8859-1 each byte is one character: e9 is é and b0 is the degree sign. As UTF-8 each
  // takes two bytes.
  EXPECT_EQ(text_of(read(ClipboardFlavour::Text, {"\xe9t\xe9\t\xb0"}, roomy, "ISO-8859-1")),
            "été\t°");
  // UTF-16 HTML with its byte order mark, cut inside characters.
  const std::string html_utf16("\xff\xfe<\0p\0>\0\x0d\x01\0\xd8\0\xdc<\0", 16);
  // No character set is given; the mark ff fe tells the byte order and is not kept. The first cut
  // falls between the two bytes of "p", the second inside the unit d800. That unit and dc00
  // together form one character, U+10000, so a half must be held back until the next piece.
  EXPECT_EQ(text_of(read(ClipboardFlavour::Html,
                         {html_utf16.substr(0, 5), html_utf16.substr(5, 6), html_utf16.substr(11)},
                         roomy)),
            "<p>č\xf0\x90\x80\x80<");
}

TEST(ClipboardReply, EachFindingHasItsShape) {
  const ClipboardLimits limits{.bytes = 64 * 1024 * 1024, .values = 200'000};
  // An empty content is a finding of its own: flavour "none", with no refusal and no bytes.
  const auto none = std::get<nlohmann::json>(clipboard_read_reply(ClipboardContent{}, limits));
  EXPECT_EQ(none, nlohmann::json({{"flavour", "none"}}));

  auto html = clipboard_read_reply(read(ClipboardFlavour::Html, {"<table>"}, limits), limits);
  // A reference into the reply, which is therefore kept in a variable.
  auto& with_bytes = std::get<JsonWithBytes>(html);
  EXPECT_EQ(with_bytes.value, nlohmann::json({{"flavour", "html"}}));
  ASSERT_EQ(with_bytes.bytes.size(), 1u);
  // The content travels beside the JSON under this name, so the JSON itself carries just the
  // flavour.
  EXPECT_EQ(with_bytes.bytes[0].first, "content");
  const auto sent = testing::contents(with_bytes.bytes[0].second);
  EXPECT_EQ(std::string(sent.begin(), sent.end()), "<table>");

  // Built directly with the overrun set, which spares the test from producing more than 64 MiB or
  // 200,000 values.
  const ClipboardContent large{ClipboardFlavour::Text, std::nullopt, ClipboardOverrun::Bytes};
  const ClipboardContent many{ClipboardFlavour::Text, std::nullopt, ClipboardOverrun::Values};
  EXPECT_EQ(
      std::get<nlohmann::json>(clipboard_read_reply(large, limits)),
      nlohmann::json({{"flavour", "text"}, {"refused", "too-large"}, {"limit", limits.bytes}}));
  // The limit in the reply is the one that was passed: a count of values here, a number of bytes
  // above.
  EXPECT_EQ(
      std::get<nlohmann::json>(clipboard_read_reply(many, limits)),
      nlohmann::json({{"flavour", "text"}, {"refused", "too-many-values"}, {"limit", 200'000}}));

  // The text reply has no JSON to carry the reason, so the limit is written out in a sentence.
  EXPECT_EQ(clipboard_text_reply(large, limits).error(),
            "The clipboard holds more than 64 MB of text, more than a paste takes.");
  EXPECT_EQ(clipboard_text_reply(many, limits).error(),
            "The clipboard holds more than 200,000 values, more than a paste takes.");
  // HTML alone counts as no text here; the markup is not handed over in its place.
  EXPECT_EQ(clipboard_text_reply(read(ClipboardFlavour::Html, {"<p>"}, limits), limits).error(),
            "The clipboard holds no text.");
  EXPECT_EQ(clipboard_text_reply(read(ClipboardFlavour::Text, {"a\tb"}, limits), limits).value(),
            "a\tb");
}

}  // namespace
}  // namespace vemra::shell
