/*
 * Tests the list of recently used workbooks, kept as JSON in the configuration folder. A path is
 * first registered with the editor state, which gives a token, and only that token can be
 * recorded. Recording reads the stored list, moves or adds the path at the front, cuts the list to
 * ten and writes it back. Listing returns the same ten at most. The tests also cover differently
 * spelled paths, damaged files, unknown tokens and several threads recording at once.
 */
#include "host/recent_workbooks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <thread>

#include "fake_shell_context.h"
#include "host/commands.h"
#include "host/file_registry.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RecentWorkbooks : public ::testing::Test {
 protected:
  // The shell needs both the folder and the editor state before a command runs. The configuration
  // folder itself is not created here, so a test can also start with nothing on disk.
  RecentWorkbooks() {
    shell.config = folder.path() / "eu.vemra.tallomy";
    shell.manage(state);
  }
  fs::path recent_file() const { return shell.config / "recent-workbooks.json"; }
  void store(const std::string& text) {
    fs::create_directories(shell.config);
    // The unnamed stream closes at the end of the statement, so the text is complete before it is
    // read.
    std::ofstream(recent_file()) << text;
  }
  std::string token_for(const std::string& path) {
    // The workbooks themselves are never created by these tests; registering a path is enough to
    // get a token. value() throws if registration is refused, which fails the test.
    return register_workbook(*state, path, false, std::nullopt).value();
  }
  testing::CapturedReply run(const std::string& command, const nlohmann::json& args) {
    testing::CapturedReply captured;
    EXPECT_TRUE(handle_program_command(command, args, shell, captured.reply()));
    return captured;
  }
  // Calls the function behind the command directly, so a test can look at the error itself instead
  // of a reply.
  std::expected<nlohmann::json, std::string> record(const std::string& path) {
    return record_recent_workbook(*state, shell, token_for(path));
  }
  std::vector<std::string> listed() {
    const auto reply = run("list_recent_workbooks", nlohmann::json::object());
    EXPECT_TRUE(reply.ok) << reply.payload;
    return nlohmann::json::parse(reply.payload).get<std::vector<std::string>>();
  }
  static std::vector<std::string> numbered(int from, int to) {  // "/w/<to>" down to "/w/<from>"
    std::vector<std::string> paths;
    for (int i = to; i >= from; --i) paths.push_back("/w/" + std::to_string(i) + ".xlsx");
    return paths;
  }

  testing::TemporaryFolder folder;
  std::shared_ptr<EditorState> state = std::make_shared<EditorState>();
  testing::FakeShellContext shell;
};

TEST_F(RecentWorkbooks, NothingStoredIsAnEmptyList) {
  EXPECT_TRUE(listed().empty());
  // A valid object without the paths key counts as an empty list, not as a damaged file.
  store(R"({"other": 1})");
  EXPECT_TRUE(listed().empty());
}

TEST_F(RecentWorkbooks, KeepsTheLastTenMostRecentFirstAndMovesAReopenedPathToTheFront) {
  // Recording 1 to 11 pushes out number 1, which leaves 11 down to 2.
  for (int i = 1; i <= 11; ++i) ASSERT_TRUE(record(numbered(i, i)[0]).has_value());
  EXPECT_EQ(listed(), numbered(2, 11));

  // The third entry is number 9. Recorded again, it moves to the front and the list reads 9, 11,
  // 10, 8 and so on, still with ten entries.
  const auto third = listed()[2];
  ASSERT_TRUE(record(third).has_value());
  auto expected = numbered(2, 11);
  expected.erase(expected.begin() + 2);
  expected.insert(expected.begin(), third);
  EXPECT_EQ(listed(), expected);
}

TEST_F(RecentWorkbooks, WritesPrettySortedJsonWithTheSingleKey) {
  ASSERT_TRUE(run("record_recent_workbook", {{"token", token_for("/w/a.ods")}}).ok);
  EXPECT_EQ(read_all(recent_file()), "{\n  \"paths\": [\n    \"/w/a.ods\"\n  ]\n}");
  for (const auto& entry : fs::directory_iterator(shell.config)) {
    EXPECT_EQ(entry.path().filename(), "recent-workbooks.json") << "temporary file left behind";
  }
}

TEST_F(RecentWorkbooks, StoredListsLongerThanTenAreCutOnReadAndWrite) {
  // The stored list runs from 15 down to 1, so the first ten are 15 to 6. The new path then takes
  // one place, and number 6 drops out.
  store(nlohmann::json{{"paths", numbered(1, 15)}, {"kept", true}}.dump());
  EXPECT_EQ(listed(), numbered(6, 15));
  ASSERT_TRUE(record("/w/new.vtaly").has_value());
  auto expected = numbered(7, 15);
  expected.insert(expected.begin(), "/w/new.vtaly");
  EXPECT_EQ(listed(), expected);
  EXPECT_EQ(nlohmann::json::parse(read_all(recent_file())).size(), 1u) << "only paths is written";
}

TEST_F(RecentWorkbooks, EqualPathsAreFoundComponentByComponent) {
  // Each stored path is another spelling of one recorded below. The records must replace those
  // entries rather than add to them, and the list then shows the spelling recorded last.
  store(nlohmann::json{{"paths", {"/w//a.xlsx", "/w/b.xlsx/", "/w/./c.xlsx"}}}.dump());
  for (const auto* path : {"/w/a.xlsx", "/w/b.xlsx", "/w/c.xlsx"}) {
    ASSERT_TRUE(record(path).has_value());
  }
  EXPECT_EQ(listed(), (std::vector<std::string>{"/w/c.xlsx", "/w/b.xlsx", "/w/a.xlsx"}));

  // Doubled slashes, a slash at the end and a dot inside the path make no difference. A leading ./
  // does, and .. is compared as an ordinary component, so /w/x/../a.xlsx is not taken for
  // /w/a.xlsx.
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"/w/a.xlsx", "/w//a.xlsx", true},
      {"/w/a.xlsx", "/w/a.xlsx/", true},
      {"/w/a.xlsx", "/w/./a.xlsx", true},
      {"/w/a.xlsx", "w/a.xlsx", false},
      {"/w/a.xlsx", "/w/A.xlsx", false},
      {"/w/a.xlsx", "/w/x/../a.xlsx", false},
      {"./a", "a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(same_path(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST_F(RecentWorkbooks, WrongTypesFailListingAndRecordingAndLeaveTheFile) {
  // The table below keeps only a pointer into this string, so it has to live as long as the loop.
  // Its 5000 levels test the nesting limit apart from the type errors.
  const std::string deep = R"({"paths":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
  const std::pair<const char*, const char*> cases[] = {
      {deep.c_str(), "nested too deeply"},
      {R"({"paths": 3})", "type must be array, but is number"},
      {R"({"paths": ["/w/a.xlsx", 4]})", "type must be string, but is number"},
  };
  for (const auto& [stored, reader_text] : cases) {
    store(stored);
    const auto listing = run("list_recent_workbooks", nlohmann::json::object());
    EXPECT_FALSE(listing.ok);
    EXPECT_NE(listing.payload.find(reader_text), std::string::npos) << listing.payload;
    const auto recorded = record("/w/b.xlsx");
    // Recording has to read the old list first, so it fails with the same text as listing and
    // never gets as far as writing.
    EXPECT_EQ(recorded.error(), listing.payload);
    EXPECT_EQ(read_all(recent_file()), stored);
  }
}

TEST_F(RecentWorkbooks, RefusedRecordsWriteNothing) {
  // This token was never given out by a registration. The refusal comes before anything is
  // written, so the file does not even come into being.
  const auto unknown = run("record_recent_workbook", {{"token", "not-a-token"}});
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.payload, "Choose a workbook in the file dialog first.");
  EXPECT_FALSE(fs::exists(recent_file()));
}

TEST_F(RecentWorkbooks, ConcurrentRecordsKeepEveryEntry) {
  std::vector<std::string> tokens;
  // Eight paths stay below the limit of ten, so none may drop out. Registering them before the
  // threads start leaves recording as the only thing they compete over.
  for (int i = 0; i < 8; ++i) tokens.push_back(token_for("/w/" + std::to_string(i) + ".ods"));
  std::vector<std::thread> threads;
  for (const auto& token : tokens) {
    threads.emplace_back([&, token] {
      // Each round reads, changes and rewrites the whole file. If two threads could overlap
      // between reading and writing, one of them would overwrite the other's entry and the count
      // below could fall under eight.
      for (int round = 0; round < 5; ++round) {
        EXPECT_TRUE(record_recent_workbook(*state, shell, token).has_value());
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(listed().size(), 8u);
}

}  // namespace
}  // namespace vemra
