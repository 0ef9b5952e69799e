/*
 * Checks that a ResourceTable finds compressed resources by their exact path and gives back the
 * decompressed text, and that the table built into the program holds a start page and its script
 * hashes.
 */
#include "host/shell/resource_table.h"

#include <gtest/gtest.h>

#include "compressed_text.h"

namespace vemra::shell {
namespace {

using testing::compress;

TEST(ResourceTable, FindsByExactPathAndDecompresses) {
  const auto page = compress("<!DOCTYPE html><p>hi</p>");
  const auto script = compress("'use strict';");
  // The last field is the decompressed size, 13 bytes for the script and 24 for the page.
  const EmbeddedResource resources[] = {
      {"editor/a.js", "text/javascript", script, 13},
      {"editor/index.html", "text/html", page, 24},
  };
  const ResourceTable table(resources, {});
  EXPECT_EQ(table.read("editor/index.html"), "<!DOCTYPE html><p>hi</p>");
  EXPECT_EQ(table.read("editor/a.js"), "'use strict';");
  EXPECT_EQ(table.read("editor/A.js"), std::nullopt);
  EXPECT_EQ(table.read("editor/../editor/a.js"), std::nullopt);
  EXPECT_EQ(table.read(""), std::nullopt);
}

TEST(ResourceTable, DamagedDataReadsAsMissing) {
  const std::vector<std::uint8_t> garbage{1, 2, 3, 4};
  const auto good = compress("abc");
  // "abc" decompresses to 3 bytes but its entry says 4, so intact data is refused by its size
  // alone.
  const EmbeddedResource resources[] = {{"a", "text/plain", garbage, 10},
                                        {"b", "text/plain", good, 4}};  // wrong size
  const ResourceTable table(resources, {});
  EXPECT_EQ(table.read("a"), std::nullopt);
  EXPECT_EQ(table.read("b"), std::nullopt);
}

TEST(CompiledInResources, ServeTheStartPageWithItsScriptHashes) {
  const auto table = compiled_in_resources();
  const auto page = table.read("editor/index-kovena.html");
  ASSERT_TRUE(page.has_value());
  EXPECT_NE(page->find("<html"), std::string::npos);
  ASSERT_FALSE(table.script_hashes().empty());
  for (const auto hash : table.script_hashes()) {
    // 8 characters for the opening quote and sha256-, 44 for a 32-byte digest in padded Base64, 1
    // for the closing quote.
    EXPECT_TRUE(hash.starts_with("'sha256-") && hash.size() == 8 + 44 + 1) << hash;
  }
}

}  // namespace
}  // namespace vemra::shell
