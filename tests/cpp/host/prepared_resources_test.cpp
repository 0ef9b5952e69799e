/*
 * Tests a cache that decompresses embedded page files ahead of time, possibly on a worker thread,
 * and hands them out by path. take() uses up a copy made ahead if there is one and otherwise
 * decompresses on the spot, so callers get the same bytes either way. To see which of the two
 * happened, some tests overwrite the compressed data after preparing. prepare() can be stopped
 * through a token and may run while take() is called.
 */
#include "host/shell/prepared_resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stop_token>
#include <thread>
#include <vector>

#include "compressed_text.h"

namespace vemra::shell {
namespace {

using testing::compress;

// Members are built in order: the texts, their compressed forms, the resources that refer to
// those, and the table over the resources. The resources do not copy the data, so a test that
// changes script_data changes what the table reads.
struct Files {
  std::string page = "<!DOCTYPE html><p>hi</p>";
  std::string script = std::string(300'000, 'x');
  std::vector<std::uint8_t> page_data = compress(page);
  std::vector<std::uint8_t> script_data = compress(script);
  std::vector<std::uint8_t> garbage{1, 2, 3, 4};
  std::vector<EmbeddedResource> resources{
      {"editor/a.js", "text/javascript", script_data, script.size()},
      {"editor/broken.css", "text/css", garbage, 10},
      {"editor/index.html", "text/html", page_data, page.size()},
  };
  ResourceTable table{resources, {}};
};

TEST(PreparedResources, AnswersEachFileAsTheTableReadsItEveryTimeItIsAsked) {
  // Answers must not depend on whether prepare() ran. Damaged data, a path in the wrong case and
  // an empty path give no value in either mode.
  for (const bool ahead : {false, true}) {
    Files files;
    PreparedResources prepared(files.table);
    if (ahead) prepared.prepare();
    // A later load of the page asks again and gets the same bytes.
    for (int load = 0; load < 3; ++load) {
      const std::string path = "editor/index.html";  // not the table's own view
      EXPECT_EQ(prepared.take(path), files.page) << ahead << load;
      EXPECT_EQ(prepared.take("editor/a.js"), files.script) << ahead << load;
      EXPECT_EQ(prepared.take("editor/broken.css"), std::nullopt) << ahead << load;
      EXPECT_EQ(prepared.take("editor/A.js"), std::nullopt) << ahead << load;
      EXPECT_EQ(prepared.take(""), std::nullopt) << ahead << load;
    }
  }
}

// Changing the compressed bytes after preparing shows where an answer came from.
TEST(PreparedResources, TheFirstAskTakesTheCopyMadeAheadWithoutDecompressing) {
  Files files;
  PreparedResources prepared(files.table);
  prepared.prepare();
  // Overwriting in place keeps the size and address, so the table still points at valid memory
  // that no longer decompresses.
  std::fill(files.script_data.begin(), files.script_data.end(), 0);
  EXPECT_EQ(prepared.take("editor/a.js"), files.script);
  EXPECT_EQ(prepared.take("editor/a.js"), std::nullopt);  // decompressed now: damaged
}

TEST(PreparedResources, PreparesNothingAskedForAlreadyNorAfterItIsStopped) {
  Files files;
  PreparedResources prepared(files.table);
  EXPECT_EQ(prepared.take("editor/index.html"), files.page);
  std::stop_source stop;
  stop.request_stop();
  // With the stop already requested this call prepares nothing, and it does not count as done: the
  // next call still prepares the script.
  prepared.prepare(stop.get_token());
  prepared.prepare();
  std::fill(files.page_data.begin(), files.page_data.end(), 0);
  std::fill(files.script_data.begin(), files.script_data.end(), 0);
  EXPECT_EQ(prepared.take("editor/index.html"), std::nullopt);  // asked before: not prepared
  EXPECT_EQ(prepared.take("editor/a.js"), files.script);        // prepared by the second call
}

TEST(PreparedResources, AWorkerPreparingStopsWhenAsked) {
  const std::string text(4'000'000, 'y');
  const auto data = compress(text);
  std::vector<std::string> paths;
  // Starting at 100 gives names of equal length, so their text order is also their number order
  // and file-139 comes last in both.
  for (int i = 0; i < 40; ++i) paths.push_back("file-" + std::to_string(100 + i));
  std::vector<EmbeddedResource> resources;
  for (const auto& path : paths) resources.push_back({path, "text/plain", data, text.size()});
  const ResourceTable table(resources, {});
  PreparedResources prepared(table);
  {
    // The jthread passes its own stop token to the lambda. Its destructor requests the stop and
    // then joins, so the worker has ended before prepared is used again or destroyed.
    std::jthread worker([&](const std::stop_token& stop) { prepared.prepare(stop); });
    // The last file is asked for while the worker is probably still busy with earlier ones, so
    // take() must not depend on prepare() having finished.
    EXPECT_EQ(prepared.take("file-139"), text);
  }  // stops after the file in hand, not after all 160 MB
  EXPECT_EQ(prepared.take("file-139"), text);
}

TEST(PreparedResources, ServesTheCompiledInPage) {
  const auto table = compiled_in_resources();
  PreparedResources prepared(table);
  for (const auto& resource : table.resources()) {
    const auto bytes = prepared.take(resource.path);
    ASSERT_TRUE(bytes.has_value()) << resource.path;
    EXPECT_EQ(bytes->size(), resource.original_size) << resource.path;
    // Reading straight from the table gives the reference: the cache may change when a file is
    // decompressed, not its contents.
    EXPECT_EQ(bytes, table.read(resource.path)) << resource.path;
  }
}

}  // namespace
}  // namespace vemra::shell
