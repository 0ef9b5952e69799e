#include "host/shell/reply.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>

namespace vemra::shell {
namespace {

struct Answer {
  bool ok = false;
  std::string payload;
};

Reply recording(Answer& answer) {
  return Reply([&answer](bool ok, std::string payload, BinaryParts) {
    answer = {ok, std::move(payload)};
  });
}

// The window passes a rejection on as text; one that is not UTF-8 would
// reach the page as no answer at all, as if the call had succeeded.
TEST(Reply, ARejectionIsAlwaysUtf8AndKeepsItsWords) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"stray bytes", "name \"Ana \xff\xfe Kos\" refused"},
      {"overlong slash", "path \xc0\xaf here refused"},
      {"encoded surrogate", "text \xed\xa0\x80 refused"},
      {"cut character", "end \xc4"},
  };
  for (const auto& item : cases) {
    Answer answer;
    recording(answer).reject(item.text);
    EXPECT_FALSE(answer.ok) << item.name;
    EXPECT_TRUE(
        g_utf8_validate(answer.payload.data(), static_cast<gssize>(answer.payload.size()), nullptr))
        << item.name;
    EXPECT_NE(answer.payload.find("\xef\xbf\xbd"), std::string::npos) << item.name;
    const auto first_word = item.text.substr(0, item.text.find(' '));
    EXPECT_EQ(answer.payload.rfind(first_word, 0), 0u) << item.name;
  }
  Answer plain;
  recording(plain).reject("Čaša – “quoted” €");
  EXPECT_EQ(plain.payload, "Čaša – “quoted” €");
}

}  // namespace
}  // namespace vemra::shell
