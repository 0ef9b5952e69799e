/*
 * Checks how a text list of script bundles is parsed, how the parts of one bundle are joined into
 * a single script, and how the scripts of an HTML page are found. Parsing and joining return
 * either a value or an error text, and the tests pin that text exactly. Joining gets its file
 * contents through a callback, so a map stands in for the disk.
 */
#include "host/shell/page_bundles.h"

#include <gtest/gtest.h>

#include <map>

namespace vemra::shell {
namespace {

TEST(PageBundles, ReadsBundlesWithTheirPartsInOrder) {
  // Indentation, blank lines and lines starting with # do not count as parts, yet they still count
  // towards the line numbers in errors.
  const auto bundles = parse_page_bundles(
      "# notes\n\nbundle out/a.js\n  x/1.js\nx/2.js\n# between\nbundle out/b.js\nx/3.js\n");
  ASSERT_TRUE(bundles.has_value()) << bundles.error();
  ASSERT_EQ(bundles->size(), 2U);
  EXPECT_EQ((*bundles)[0].path, "out/a.js");
  EXPECT_EQ((*bundles)[0].parts, (std::vector<std::string>{"x/1.js", "x/2.js"}));
  EXPECT_EQ((*bundles)[1].parts, (std::vector<std::string>{"x/3.js"}));
}

TEST(PageBundles, RefusesListsThatWouldLoadAPartWronglyOrNotAtAll) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"x/1.js\nbundle a.js\nx/2.js\n", "line 1: x/1.js is listed before any bundle"},
      {"bundle a.js\nx/1.js\nbundle b.js\nx/1.js\n", "line 4: x/1.js is listed twice"},
      {"bundle a.js\nbundle b.js\nx/1.js\n", "line 2: bundle a.js has no parts"},
      {"bundle a.js\nx/1.js\nbundle b.js\n", "bundle b.js has no parts"},
      {"bundle a.js\nx/1.js\nbundle a.js\nx/2.js\n", "line 3: bundle a.js is named twice"},
  };
  for (const auto& [text, error] : cases) {
    const auto bundles = parse_page_bundles(text);
    ASSERT_FALSE(bundles.has_value()) << text;
    EXPECT_EQ(bundles.error(), error);
  }
}

TEST(PageBundles, JoinsPartsBehindMarkersAndRefusesAMissingPart) {
  const std::map<std::string, std::string> files{{"x/1.js", "one();"}, {"x/2.js", "two();\n"}};
  const auto read = [&](const std::string& part) -> std::optional<std::string> {
    const auto it = files.find(part);
    return it == files.end() ? std::nullopt : std::optional(it->second);
  };
  const auto joined = join_page_bundle({"a.js", {"x/1.js", "x/2.js"}}, read);
  ASSERT_TRUE(joined.has_value());
  // A newline is added after one();, which has none, but not after two();, which already ends with
  // one. Without it the next marker would continue the last line of code.
  EXPECT_EQ(*joined, "// ---- part: x/1.js\none();\n// ---- part: x/2.js\ntwo();\n");
  const auto missing = join_page_bundle({"a.js", {"x/1.js", "x/9.js"}}, read);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), "a.js: part x/9.js is missing");
}

TEST(PageBundles, FindsEachScriptOfAPageAsSourceOrText) {
  const auto scripts = page_scripts(
      "<p>x</p><SCRIPT src=\"a.js\"></script>\n<script>var a = '<b>';</script>"
      "<script data-x=\"1\" src=\"b/c.js\" defer></script>");
  ASSERT_EQ(scripts.size(), 3U);
  EXPECT_EQ(scripts[0].src, "a.js");
  EXPECT_FALSE(scripts[1].src.has_value());
  EXPECT_EQ(scripts[1].text, "var a = '<b>';");
  EXPECT_EQ(scripts[2].src, "b/c.js");
}

}  // namespace
}  // namespace vemra::shell
