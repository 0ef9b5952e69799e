/*
 * Runs pick_save with a fake shell whose save dialog gives a preset answer, and checks which
 * destinations are accepted and which error refuses the others. The files, folders and links
 * involved are real ones in a temporary folder. An accepted pick answers JSON with a token, which
 * lookup_workbook turns back into the entry registered in the editor state. Several tests also
 * count the entries, to show that a refused or cancelled pick registers nothing.
 */
#include "host/save_destination.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "fake_shell_context.h"
#include "host/commands.h"
#include "host/file_registry.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Views the characters as bytes without copying them; the closing zero of the string is not part
// of the digest.
ContentHash hash_of(const std::string& text) {
  return content_hash(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// GoogleTest builds a new fixture for each test, so registered workbooks, dialog counts and files
// never carry over from one test to the next.
class PickSave : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dispatcher test hands over just the shell, so the state has to be reachable through it.
    shell.manage(state);
    shell.dialog_override = &dialog;
    // Resolves links in the temporary path, so the expected paths still match where the system's
    // temporary folder is itself reached through a link.
    folder = fs::canonical(temporary.path());
  }

  std::expected<nlohmann::json, std::string> pick(
      const std::string& answer, const std::string& kind = "ods",
      const std::optional<std::string>& protect = std::nullopt) {
    dialog.answer = answer;
    return pick_save(*state, shell, kind, "Budget", protect);
  }

  std::size_t registered() { return state->workbooks.lock()->size(); }

  testing::TemporaryFolder temporary;
  fs::path folder;
  testing::FakeShellContext shell;
  testing::AnsweringSaveDialog dialog;
  std::shared_ptr<EditorState> state = std::make_shared<EditorState>();
};

TEST_F(PickSave, UnknownKindIsRefusedBeforeAnyDialog) {
  // Kinds are matched exactly: "Xlsx" is refused although "xlsx" is a known kind.
  for (const char* kind : {"VTALY", "Xlsx", "txt", ""}) {
    EXPECT_EQ(pick((folder / "a.ods").string(), kind).error(), kUnknownSaveKind) << kind;
  }
  EXPECT_EQ(dialog.shown, 0);
}

TEST_F(PickSave, DialogGetsTheKindsFilterAndSuggestedName) {
  const std::pair<const char*, const char*> filters[] = {{"vtaly", "Vemra Tallomy Workbook"},
                                                         {"xlsx", "Excel Workbook"},
                                                         {"ods", "OpenDocument Spreadsheet"},
                                                         {"csv", "CSV"},
                                                         {"json", "JSON"}};
  for (const auto& [kind, filter_name] : filters) {
    // No answer stands for a cancelled dialog, which is a success holding null and not an error.
    dialog.answer.reset();
    const auto result = pick_save(*state, shell, kind, " Q3 report.ods ", std::nullopt);
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_TRUE(result.value().is_null()) << "a cancelled dialog answers null";
    EXPECT_EQ(dialog.title, "");
    EXPECT_EQ(dialog.filter.name, filter_name);
    EXPECT_EQ(dialog.filter.patterns, std::vector<std::string>{std::string("*.") + kind});
    // The spaces around the title are dropped. An extension that fits the kind is not doubled, and
    // one that does not is kept: for csv the suggestion is "Q3 report.ods.csv".
    EXPECT_EQ(dialog.suggested,
              std::string(kind) == "ods" ? "Q3 report.ods" : "Q3 report.ods." + std::string(kind));
  }
  EXPECT_EQ(registered(), 0u) << "a cancel registers nothing";
}

TEST_F(PickSave, AnswersSortedDestinationAndRegistersAWritableEntry) {
  const auto result = pick((folder / "budget.ODS").string());
  ASSERT_TRUE(result.has_value()) << result.error();
  const std::string text = result.value().dump();
  // Compares positions in the dumped text, because looking keys up in the parsed object would not
  // show their order.
  EXPECT_LT(text.find("\"format\""), text.find("\"path\""));
  EXPECT_LT(text.find("\"path\""), text.find("\"token\""));
  EXPECT_EQ(result.value()["format"], "ods");
  EXPECT_EQ(result.value()["path"], (folder / "budget.ODS").string()) << "the typed case stays";
  const auto entry = lookup_workbook(*state, result.value()["token"]);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry.value().path, folder / "budget.ODS");
  EXPECT_TRUE(entry.value().writable);
  EXPECT_FALSE(entry.value().content_hash) << "a new file carries no digest";
}

// One typed name and its expected outcome. Both typed and target are relative to the test folder,
// and error is compared just when target is empty.
struct TargetCase {
  const char* name;
  const char* typed;
  const char* kind;
  const char* target;  // empty when refused
  const char* error;
};

class PickSaveTargets : public PickSave, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(PickSaveTargets, SettlesTheTargetByTheExtensionRule) {
  const auto& c = GetParam();
  write_file(folder / "taken.ods", "x");
  fs::create_directory(folder / "folder.ods");
  fs::create_symlink(folder / "taken.ods", folder / "link.ods");
  // Following this link finds nothing, yet the name is taken. The case "dangling" therefore holds
  // only if the check looks at the name itself and not at what the link points to.
  fs::create_symlink(folder / "nowhere", folder / "dangling.ods");
  const auto result = pick((folder / c.typed).string(), c.kind);
  if (*c.target == '\0') {
    // Calling error() on a success is undefined, so an unexpected success is turned into a text
    // that fails the comparison readably.
    EXPECT_EQ(result.has_value() ? std::string("success") : result.error(), c.error);
    EXPECT_EQ(registered(), 0u);
    return;
  }
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(result.value()["path"], (folder / c.target).string());
}

// TargetCase keeps just a pointer to the characters, so this string must outlive the cases; as a
// constant at namespace scope it does.
const std::string kAlreadyExists =
    "The .ods file already exists. Enter its full name so you can confirm replacement in the save "
    "dialog.";

// The rule in short: a fitting extension is kept in the case it was typed, a missing or unrelated
// one gets the kind's extension added (budget.txt becomes budget.txt.ods), and that of another
// workbook kind is refused. A name completed this way must not exist yet, since the dialog could
// ask about replacing only the name as typed. A typed name that exists must be a regular file, not
// a link or a folder.
INSTANTIATE_TEST_SUITE_P(
    Names, PickSaveTargets,
    ::testing::Values(
        TargetCase{"extension_fits", "budget.ods", "ods", "budget.ods", ""},
        TargetCase{"extension_case_ignored", "budget.ODS", "ods", "budget.ODS", ""},
        TargetCase{"extension_added", "budget", "ods", "budget.ods", ""},
        TargetCase{"foreign_extension_kept", "budget.txt", "ods", "budget.txt.ods", ""},
        TargetCase{"hidden_name_has_no_extension", ".ods", "ods", ".ods.ods", ""},
        TargetCase{"other_workbook_extension", "budget.xlsx", "ods", "",
                   "The selected format requires a file name ending in .ods."},
        TargetCase{"other_extension_any_case", "budget.CSV", "ods", "",
                   "The selected format requires a file name ending in .ods."},
        TargetCase{"completed_name_exists", "taken", "ods", "", kAlreadyExists.c_str()},
        TargetCase{"completed_name_is_a_folder", "folder", "ods", "", kAlreadyExists.c_str()},
        TargetCase{"completed_name_is_a_dangling_link", "dangling", "ods", "",
                   kAlreadyExists.c_str()},
        TargetCase{"typed_link", "link.ods", "ods", "", kNotRegularTarget},
        TargetCase{"typed_folder", "folder.ods", "ods", "", kNotRegularTarget},
        TargetCase{"missing_folder", "nowhere/budget.ods", "ods", "",
                   "No such file or directory (os error 2)"},
        TargetCase{"name_is_dot_dot", "folder.ods/..", "ods", "", kInvalidFileName}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickSave, ReplacingATypedNameRecordsTheFilesDigest) {
  write_file(folder / "taken.ods", "old content");
  const auto result = pick((folder / "taken.ods").string());
  ASSERT_TRUE(result.has_value()) << result.error();
  const auto entry = lookup_workbook(*state, result.value()["token"]);
  ASSERT_TRUE(entry.has_value());
  // The digest is that of the content found when the destination was picked, while a new file has
  // none.
  EXPECT_EQ(entry.value().content_hash, hash_of("old content"));
}

TEST_F(PickSave, AnExistingFileOverTheBoundIsRefused) {
  const fs::path big = folder / "big.vtaly";
  write_file(big, "");
  // Sets the length to one byte over the limit without writing that much data.
  fs::resize_file(big, kWorkbookSizeLimit + 1);
  EXPECT_EQ(pick(big.string(), "vtaly").error(), kWorkbookTooLarge);
  EXPECT_EQ(registered(), 0u);
}

TEST_F(PickSave, DialogAddressesAndPathsWithoutAFolder) {
  const auto from_address = pick("file://" + (folder / "a.csv").string(), "csv");
  ASSERT_TRUE(from_address.has_value()) << from_address.error();
  EXPECT_EQ(from_address.value()["path"], (folder / "a.csv").string());
  // Only a file address is turned into a path. Of the plain answers, "/" names no file and "a.csv"
  // names no folder, and both get the same error.
  EXPECT_EQ(pick("https://example.org/a.csv", "csv").error(), "URL is not a valid path");
  EXPECT_EQ(pick("/", "csv").error(), kNoLocalFolder);
  EXPECT_EQ(pick("a.csv", "csv").error(), kNoLocalFolder);
}

TEST_F(PickSave, APathThatIsNotUtf8IsRefused) {
  // The byte 0xff never occurs in UTF-8, though Linux allows it in a file name. The answer carries
  // the path as JSON text, which could not hold it.
  EXPECT_EQ(pick((folder / "bad\xff.ods").string()).error(), kPathNotUtf8);
  EXPECT_EQ(registered(), 0u);
}

TEST_F(PickSave, TheProtectedWorkbookCannotBeChosenByAnyRoute) {
  write_file(folder / "open.vtaly", "package");
  fs::create_directory(folder / "real");
  write_file(folder / "real" / "inner.vtaly", "package");
  fs::create_directory_symlink(folder / "real", folder / "alias");
  const auto open = register_workbook(*state, folder / "real" / "inner.vtaly", true, std::nullopt);
  ASSERT_TRUE(open.has_value());
  // The first three routes reach the same file directly, through a linked folder and with doubled
  // slashes, so comparing the texts of the paths would miss two of them. The last lacks its
  // extension; the completed name exists, and that error comes before the one for the protected
  // workbook.
  const std::pair<fs::path, std::string> routes[] = {
      {folder / "real" / "inner.vtaly", kProtectedWorkbook},
      {folder / "alias" / "inner.vtaly", kProtectedWorkbook},
      {folder.string() + "//real//inner.vtaly", kProtectedWorkbook},
      {folder / "real" / "inner",
       "The .vtaly file already exists. Enter its full name so you can confirm replacement in "
       "the save dialog."}};
  for (const auto& [route, error] : routes) {
    EXPECT_EQ(pick(route.string(), "vtaly", open.value()).error(), error) << route;
  }
  // The one entry is the open workbook registered above; the refused picks added none.
  EXPECT_EQ(registered(), 1u);
  // Protection covers the token's own file only: another existing workbook can still be picked. A
  // token that is not registered is an error, not a pick without protection.
  EXPECT_TRUE(pick((folder / "open.vtaly").string(), "vtaly", open.value()).has_value());
  EXPECT_EQ(pick((folder / "other.vtaly").string(), "vtaly", "no-such-token").error(),
            kUnknownToken);
}

TEST_F(PickSave, ThroughTheDispatcherProtectTokenAbsentOrNullAreTheSame) {
  dialog.answer = (folder / "new.csv").string();
  for (const char* args :
       {R"({"kind":"csv","title":"T"})", R"({"kind":"csv","title":"T","protectToken":null})"}) {
    testing::CapturedReply captured;
    ASSERT_TRUE(
        handle_program_command("pick_save", nlohmann::json::parse(args), shell, captured.reply()));
    ASSERT_TRUE(captured.ok) << captured.payload;
    EXPECT_EQ(nlohmann::json::parse(captured.payload)["path"], (folder / "new.csv").string());
  }
  // Both calls chose the same path, and each still registered an entry of its own.
  EXPECT_EQ(registered(), 2u);
}

}  // namespace
}  // namespace vemra
