/*
 * Tests reading and writing the settings document, a JSON object stored as settings.json in the
 * application's configuration folder. The fixture gives each test its own temporary folder and
 * wraps the read and write calls, which return a document or an error text. The tests cover the
 * exact written format, the size and nesting limits, and the fallback to a legacy folder. Several
 * of them read the file again after a refusal, since a refused operation must leave the stored
 * settings as they were.
 */
#include "host/preferences_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "fake_shell_context.h"
#include "host/settings_file.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;
constexpr const char* kAppId = "eu.vemra.tallomy";

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators copy the bytes unchanged, whitespace included. A file that cannot be
  // opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_all(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The unnamed stream is destroyed at the end of the statement, so the text is on disk before the
  // next call reads it.
  std::ofstream(path, std::ios::binary) << text;
}

class PreferencesStore : public ::testing::Test {
 protected:
  std::expected<nlohmann::json, std::string> read() {
    return preferences_read(config, kAppId, reported);
  }
  std::expected<nlohmann::json, std::string> write(const nlohmann::json& document) {
    return preferences_write(config, document, reported);
  }

  // The order of these members matters: config is built from folder, and settings from config.
  testing::TemporaryFolder folder;
  fs::path config = folder.path() / kAppId;
  fs::path settings = config / "settings.json";
  std::optional<UnreadableSettings> reported;
};

TEST_F(PreferencesStore, NothingStoredReadsAsNull) {
  // A first start is not an error: the result holds a JSON null, which callers can tell apart from
  // a stored empty object.
  const auto result = read();
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result.value().is_null());
}

TEST_F(PreferencesStore, WritesSortedPrettyJsonAndReadsItBack) {
  const auto document = nlohmann::json::parse(R"({"z":1,"a":{"y":true,"b":"ü"}})");
  ASSERT_TRUE(write(document).has_value());
  // Keys are sorted at both levels, ü is written as it is rather than escaped, and there is no
  // newline at the end.
  EXPECT_EQ(read_all(settings),
            "{\n  \"a\": {\n    \"b\": \"ü\",\n    \"y\": true\n  },\n  \"z\": 1\n}");
  EXPECT_EQ(read().value(), document);
  for (const auto& entry : fs::directory_iterator(config)) {
    EXPECT_EQ(entry.path().filename(), "settings.json") << "temporary file left behind";
  }
}

TEST_F(PreferencesStore, RefusesWhatIsNotAnObject) {
  const auto written = write("abc");
  EXPECT_EQ(written.error(), "Expected a JSON object for settings.");
  write_all(settings, "[1,2]");
  EXPECT_EQ(read().error(), "Expected a JSON object for settings.");
  write_all(settings, "");
  EXPECT_FALSE(read().has_value()) << "an empty file is no document";
}

TEST_F(PreferencesStore, SizeLimitsOnReadAndWrite) {
  // The 8 bytes left out are the ones around the padding: six for {"a":" and two for "}.
  const std::string padding(kPreferencesFileLimit - 8, 'x');
  std::string exact = "{\"a\":\"" + padding + "\"}";  // exactly the limit
  ASSERT_EQ(exact.size(), kPreferencesFileLimit);
  write_all(settings, exact);
  EXPECT_TRUE(read().has_value());
  // The added space keeps the JSON valid, so only the one byte over the limit can cause the
  // refusal.
  write_all(settings, exact + " ");
  EXPECT_EQ(read().error(), "The settings file is too large.");

  write_all(settings, "{\"kept\":true}");
  // The value alone is as long as the limit, so with its key and braces the document is too large
  // even without indentation.
  nlohmann::json large = {{"a", std::string(kPreferencesFileLimit, 'x')}};
  EXPECT_EQ(write(large).error(), "The settings are too large.");
  EXPECT_EQ(read_all(settings), "{\"kept\":true}") << "a failed write keeps the old file";
}

// Indentation alone must not lock a compactly written file near the limit
// against every change: the same document plus a setting still fits without it.
TEST_F(PreferencesStore, AFileNearTheLimitTakesAChangeThatDoesNotGrowIt) {
  nlohmann::json values = nlohmann::json::object();
  for (int key = 0; key < 40; ++key) values["key" + std::to_string(key)] = key;
  // The 12 extra bytes cover the rest of a group's entry when its number has three digits:
  // "group123": takes 11 and the comma one more. The loop below can then stop about 4096 bytes
  // short of the limit.
  const auto group_size = values.dump().size() + 12;
  nlohmann::json document = nlohmann::json::object();
  for (std::size_t group = 0; group < (kPreferencesFileLimit - 4096) / group_size; ++group) {
    document["group" + std::to_string(group)] = values;
  }
  ASSERT_GT(document.dump(2).size(), kPreferencesFileLimit) << "the pretty form is over the limit";
  write_all(settings, document.dump());
  ASSERT_TRUE(read().has_value());

  // This small entry fits into the spare space in compact form only. The 8192 bytes added further
  // down exceed that space, so no form of the document fits.
  document["ui"] = {{"language", "hr"}};
  ASSERT_TRUE(write(document).has_value());
  EXPECT_EQ(read().value(), document);
  EXPECT_LE(fs::file_size(settings), kPreferencesFileLimit);

  document["padding"] = std::string(8192, 'x');
  EXPECT_EQ(write(document).error(), "The settings are too large.");
  EXPECT_EQ(read().value()["ui"]["language"], "hr") << "a refused write keeps the file";
}

TEST_F(PreferencesStore, ADeeplyNestedFileIsRefusedClearlyAndLeftAsItIs) {
  // 131,000 levels in 262,000 bytes: under the size limit, far over any real document.
  const std::string deep = std::string(131'000, '[') + std::string(131'000, ']');
  const std::string stored = "{\"a\":" + deep + "}";
  // Makes sure that the refusal below comes from the depth and not from the size.
  ASSERT_LE(stored.size(), kPreferencesFileLimit);
  write_all(settings, stored);
  EXPECT_EQ(read().error(),
            "The settings file is nested too deeply to be read; it is left as it is.");
  EXPECT_EQ(read_all(settings), stored);
}

TEST_F(PreferencesStore, LegacyFileIsReadOnlyUntilTheFirstWrite) {
  // The legacy folder lies beside the current one, with a suffix added to the same name.
  write_all(folder.path() / (std::string(kAppId) + kLegacyFolderSuffix) / "settings.json",
            R"({"from":"legacy"})");
  EXPECT_EQ(read().value()["from"], "legacy");
  ASSERT_TRUE(write({{"from", "current"}}).has_value());
  EXPECT_EQ(read().value()["from"], "current");
  // The legacy file still exists at this point, but the folder asked about is not named after the
  // application id.
  EXPECT_EQ(load_preferences(folder.path() / "other" / "settings.json", kAppId).index(), 0u)
      << "only the application's own folder falls back";
}

TEST_F(PreferencesStore, UnreadableFileGivesTheSystemErrorText) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  write_all(settings, "{}");
  chmod(settings.c_str(), 0);
  // Error 13 is EACCES on Linux, which is what opening a file with no permission bits gives an
  // ordinary user.
  EXPECT_NE(read().error().find("(os error 13)"), std::string::npos);
}

TEST_F(PreferencesStore, AFifoInPlaceOfTheFileIsRefusedWithoutBlocking) {
  fs::create_directories(config);
  // An ordinary open for reading would wait until some process opens the FIFO for writing. None
  // does here, so a blocking open would hang the test.
  ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0);
  EXPECT_EQ(read().error(), "The settings file is not a regular file.");
}

TEST(PreferencesWrite, NoFolderIsRefused) {
  // A bare file name has an empty parent path, so there is no directory to write into.
  EXPECT_EQ(write_preferences_file("settings.json", nlohmann::json::object()),
            std::optional<std::string>("Missing settings directory."));
}

}  // namespace
}  // namespace vemra
