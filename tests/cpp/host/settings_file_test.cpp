/*
 * Checks what happens when the settings file cannot be used. find_unreadable_settings looks first
 * and gives a report, or nothing if the settings are readable or absent. The same report is then
 * passed to preferences_read and preferences_write, which behave differently with and without it.
 * A successful write settles the matter and clears the report. The tests cover damaged text, a
 * folder in the file's place, a file that cannot be opened and a file left in the legacy folder.
 */
#include "host/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "fake_shell_context.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;
constexpr const char* kAppId = "eu.vemra.tallomy";

// Opens at the end so that the position gives the size; the file must exist.
std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void write_all(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The members are initialised in the order they are declared, each path from the one before, so
// that order must stay. The config folder itself is not created here.
class SettingsFile : public ::testing::Test {
 protected:
  testing::TemporaryFolder folder;
  fs::path config = folder.path() / kAppId;
  fs::path settings = config / "settings.json";
  fs::path first_aside = config / "settings.unreadable.json";
  const nlohmann::json change = {{"ui", {{"language", "hr"}}}};
};

struct UnreadableCase {
  const char* name;
  std::string bytes;
  const char* cause;
};

// Each entry has one thing wrong. 1e999 is well-formed JSON but lies beyond the largest double,
// about 1.8e308, and still counts as "not-json". The 50 MB text would parse, so its size alone is
// the cause.
std::vector<UnreadableCase> unreadable_files() {
  return {
      {"a stray byte in a name",
       "{\"ui\":{\"language\":\"hr\"},\"user\":{\"name\":\"Ana \xff\xfe Kos\"}}", "not-utf8"},
      {"an overlong slash", "{\"a\":\"\xc0\xaf\"}", "not-utf8"},
      {"a surrogate pair as two characters", "{\"a\":\"\xed\xa0\xbd\xed\xb8\x80\"}", "not-utf8"},
      {"an array", "[{\"ui\":{\"language\":\"hr\"}}]", "not-an-object"},
      {"deep nesting", "{\"a\":" + std::string(131'000, '[') + std::string(131'000, ']') + "}",
       "too-deep"},
      {"a number past any float", "{\n  \"zoom\": 1e999\n}", "not-json"},
      {"text cut off", "{\n  \"ui\": {\n    \"language\": \"sl\",\n    \"appea", "not-json"},
      {"50 MB", "{\"a\":\"" + std::string(50'000'000, 'x') + "\"}", "too-large"},
  };
}

// Whatever is wrong with the file, the start reports it with its cause, the
// settings read as the defaults, and a change keeps the file byte for byte
// under the name the report gave; without that report nothing replaces it.
TEST_F(SettingsFile, AnUnreadableFileIsReportedAndKeptAsideAtTheFirstChange) {
  for (const auto& item : unreadable_files()) {
    SCOPED_TRACE(item.name);
    // All cases share one fixture. A file kept aside by the previous case would otherwise hold the
    // first aside name, and the next report would give a numbered one.
    fs::remove_all(config);
    write_all(settings, item.bytes);

    // An empty report stands for a start at which nobody looked at the file: both reading and
    // writing then fail.
    std::optional<UnreadableSettings> none;
    EXPECT_FALSE(preferences_read(config, kAppId, none).has_value());
    const auto refused = preferences_write(config, change, none);
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(
        refused.error().starts_with("The settings file could not be read, so it is not replaced"));
    EXPECT_EQ(read_all(settings), item.bytes) << "never replaced without the report";

    auto reported = find_unreadable_settings(config, kAppId);
    ASSERT_TRUE(reported.has_value());
    const auto notice = unreadable_settings_notice(*reported);
    EXPECT_EQ(notice["cause"], item.cause);
    EXPECT_EQ(notice["file"], settings.native());
    EXPECT_EQ(notice["folder"], config.native());
    EXPECT_EQ(notice["keptAs"], first_aside.native());
    // dump() throws on a string that is not UTF-8, so this would catch raw bytes of the damaged
    // file in the notice.
    EXPECT_NO_THROW(notice.dump()) << "the notice is UTF-8 text";
    EXPECT_TRUE(preferences_read(config, kAppId, reported).value().is_null());
    EXPECT_EQ(read_all(settings), item.bytes) << "reading leaves it as it is";

    ASSERT_TRUE(preferences_write(config, change, reported).has_value());
    EXPECT_EQ(read_all(first_aside), item.bytes);
    // The write has already cleared the report, so this read goes without one and must find a
    // sound file.
    EXPECT_EQ(preferences_read(config, kAppId, reported).value(), change);
    EXPECT_FALSE(reported.has_value()) << "settled once written";
  }
}

TEST_F(SettingsFile, AFileThatIsNoRegularFileIsMovedAsideWhole) {
  // Here settings.json is a folder with a file in it. Its content must go along to the aside name,
  // and a regular file must take its place.
  fs::create_directories(settings / "inside");
  write_all(settings / "inside" / "note.txt", "kept");
  auto reported = find_unreadable_settings(config, kAppId);
  ASSERT_TRUE(reported.has_value());
  EXPECT_EQ(unreadable_settings_notice(*reported)["cause"], "not-a-file");
  ASSERT_TRUE(preferences_write(config, change, reported).has_value());
  EXPECT_EQ(read_all(first_aside / "inside" / "note.txt"), "kept");
  EXPECT_TRUE(fs::is_regular_file(settings));
}

// Where the JSON text goes wrong is told in lines and characters.
TEST_F(SettingsFile, AJsonFaultIsPlacedByLineAndColumn) {
  write_all(settings, "{\n  \"name\": \"Ćiril\",\n  \"zoom\": 1e999\n}");
  const auto reported = find_unreadable_settings(config, kAppId);
  ASSERT_TRUE(reported.has_value());
  const auto notice = unreadable_settings_notice(*reported);
  EXPECT_EQ(notice["line"], 3);
  // "  \"zoom\": " is ten characters; the reader stops within the number.
  EXPECT_GE(notice["column"].get<int>(), 11);
  // The number 1e999 fills columns 11 to 15; 16 allows for a reader that has gone one character
  // past it.
  EXPECT_LE(notice["column"].get<int>(), 16);
  write_all(settings, "{\"name\": \"Ćiril\" x}");
  // The stray x is character 18 but byte 19, because Ć takes two bytes in UTF-8.
  EXPECT_EQ(unreadable_settings_notice(*find_unreadable_settings(config, kAppId))["column"], 18)
      << "characters, not bytes";
}

TEST_F(SettingsFile, TheAsideNameIsOneNothingHas) {
  write_all(settings, "[]");
  write_all(first_aside, "earlier");
  auto reported = find_unreadable_settings(config, kAppId);
  ASSERT_TRUE(reported.has_value());
  // The aside name is settled when the file is reported, not when it is moved; the first numbered
  // name is -2.
  EXPECT_EQ(reported->kept_as, config / "settings.unreadable-2.json");
  ASSERT_TRUE(preferences_write(config, change, reported).has_value());
  EXPECT_EQ(read_all(first_aside), "earlier");
  EXPECT_EQ(read_all(config / "settings.unreadable-2.json"), "[]");
}

TEST_F(SettingsFile, ANameTakenAfterTheReportStopsTheChange) {
  write_all(settings, "[]");
  auto reported = find_unreadable_settings(config, kAppId);
  ASSERT_TRUE(reported.has_value());
  write_all(first_aside, "since");
  // The write keeps to the reported name: with that taken, it fails and leaves both files alone
  // instead of overwriting one or choosing another name.
  EXPECT_FALSE(preferences_write(config, change, reported).has_value());
  EXPECT_EQ(read_all(settings), "[]");
  EXPECT_EQ(read_all(first_aside), "since");
}

// A file that cannot even be opened may be sound: it is reported, and no
// change replaces it or moves it.
TEST_F(SettingsFile, AFileThatCannotBeOpenedIsReportedAndNeverReplaced) {
  fs::create_directories(config);
  fs::create_symlink("settings.json", settings);  // a loop: ELOOP on opening
  auto reported = find_unreadable_settings(config, kAppId);
  ASSERT_TRUE(reported.has_value());
  const auto notice = unreadable_settings_notice(*reported);
  EXPECT_EQ(notice["cause"], "system");
  // 40 is the number of ELOOP on Linux.
  EXPECT_NE(notice["detail"].get<std::string>().find("(os error 40)"), std::string::npos);
  // No aside name is promised, since this file will not be moved.
  EXPECT_TRUE(notice["keptAs"].is_null());
  EXPECT_FALSE(preferences_read(config, kAppId, reported).has_value());
  EXPECT_FALSE(preferences_write(config, change, reported).has_value());
  EXPECT_TRUE(fs::is_symlink(settings));
  // symlink_status looks at the name itself. A link moved here could lead nowhere, and following
  // it would then report that nothing exists.
  EXPECT_FALSE(fs::exists(fs::symlink_status(first_aside)));
}

// An earlier build's file is never written: it stays where it is, and the
// first change starts the current file.
TEST_F(SettingsFile, AnUnreadableLegacyFileStaysWhereItIs) {
  const auto legacy = folder.path() / (std::string(kAppId) + kLegacyFolderSuffix) / "settings.json";
  write_all(legacy, "{\"ui\":");
  auto reported = find_unreadable_settings(config, kAppId);
  ASSERT_TRUE(reported.has_value());
  EXPECT_EQ(reported->file, legacy);
  // An aside name equal to the file's own path means that the file stays in place.
  EXPECT_EQ(reported->kept_as, legacy);
  // The notice still names the current settings folder, not the legacy one where the damaged file
  // lies.
  EXPECT_EQ(unreadable_settings_notice(*reported)["folder"], config.native());
  EXPECT_TRUE(preferences_read(config, kAppId, reported).value().is_null());
  ASSERT_TRUE(preferences_write(config, change, reported).has_value());
  EXPECT_EQ(read_all(legacy), "{\"ui\":");
  // The current file exists now and is the one read, so the damaged legacy file no longer matters.
  EXPECT_EQ(preferences_read(config, kAppId, reported).value(), change);
}

TEST_F(SettingsFile, ReadableOrAbsentSettingsAreNothingToReport) {
  EXPECT_FALSE(find_unreadable_settings(config, kAppId).has_value());
  write_all(settings, "{}");
  EXPECT_FALSE(find_unreadable_settings(config, kAppId).has_value());
}

}  // namespace
}  // namespace vemra
