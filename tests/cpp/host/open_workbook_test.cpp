/*
 * Exercises opening a workbook from a path to the reply the page receives, both by calling
 * open_workbook_file directly and by running the launch, pick and recent commands through the
 * program's table. Spreadsheets come back as an imported document and packages as their raw bytes.
 * A successful open registers a token in the EditorState, which the tests look up or count
 * afterwards; refusals are checked by their message. The fixture gives each test a fresh folder,
 * state and fake shell.
 */
#include "host/open_workbook.h"

#include <fnmatch.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "../formats/test_archives.h"
#include "fake_shell_context.h"
#include "formats/archive_validation.h"
#include "formats/workbook_import.h"
#include "host/commands.h"
#include "host/file_registry.h"
#include "host/recent_workbooks.h"
#include "sealed_test_bytes.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;
using formats::testing::Bytes;

// The smallest package used here that opens successfully. RefusedFilesLeaveNoToken builds one from
// workbook.json alone, and that one fails validation.
const Bytes kPackage = formats::testing::make_zip(
    {{"manifest.json", "{}"}, {"workbook.json", "{}"}, {"creation-evidence.json", "{}"}});

Bytes one_cell_xlsx() {
  return formats::testing::xlsx_file(
      {{{"Marks", R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Ana</t></is></c></row>)"}}});
}

Bytes one_table_ods() {
  return formats::testing::ods_file(
      R"(<table:table table:name="T"><table:table-row><table:table-cell/>)"
      R"(</table:table-row></table:table>)");
}

void write_bytes(const fs::path& path, const Bytes& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before a test opens it. Binary mode keeps the archive bytes unchanged.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The reply's JSON as the page reads it.
nlohmann::json as_json(const shell::ReplyValue& reply) {
  // Both reply forms are accepted so that callers need not know whether bytes travel beside the
  // JSON. If the reply holds neither form, std::get below throws and the test fails.
  if (const auto* with_bytes = std::get_if<shell::JsonWithBytes>(&reply)) return with_bytes->value;
  return std::get<nlohmann::json>(reply);
}

// The imported document a reply carries as the bytes of its JSON text.
nlohmann::json document_of(const shell::ReplyValue& reply) {
  const auto& parts = std::get<shell::JsonWithBytes>(reply).bytes;
  // A failed EXPECT does not stop the function, so at(0) below matters: it throws on an empty list
  // instead of reading past its end.
  EXPECT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts.at(0).first, "documentBytes");
  return nlohmann::json::parse(testing::contents(parts.at(0).second));
}

// The keys of the reply's JSON in the order they travel (a JSON object keeps them sorted).
std::vector<std::string> keys_of(const shell::ReplyValue& reply) {
  std::vector<std::string> keys;
  const auto value = as_json(reply);
  for (const auto& item : value.items()) keys.push_back(item.key());
  return keys;
}

class OpenWorkbook : public ::testing::Test {
 protected:
  OpenWorkbook() {
    shell.config = base / "eu.vemra.tallomy";
    // The shell and the tests share this one state, so a launch path set directly on it is seen by
    // a command, and tokens made by a command show up in registered().
    shell.manage(state);
  }
  fs::path file(const std::string& name, const Bytes& bytes) {
    const auto path = base / name;
    write_bytes(path, bytes);
    return path;
  }
  // What lock() returns lives until the end of the statement, so the size is read while it is
  // still held.
  std::size_t registered() { return state->workbooks.lock()->size(); }
  // Runs a command through the program's table, as the page would.
  testing::CapturedReply run(const std::string& command, const nlohmann::json& args = {}) {
    testing::CapturedReply captured;
    // When args is left out it is a null JSON value, and the command is given an empty object
    // instead. The true result means that the table knew the command.
    EXPECT_TRUE(handle_program_command(command, args.is_null() ? nlohmann::json::object() : args,
                                       shell, captured.reply()));
    // The answer is checked as soon as the call returns, so this helper relies on the fake shell
    // finishing spawned tasks within the call.
    EXPECT_TRUE(captured.answered);
    return captured;
  }
  // The text is written as given, not built from a list, so a test can also store a malformed one.
  // The constructor only names the config folder, so it is created here.
  void store_recent_file(const std::string& text) {
    fs::create_directories(shell.config);
    std::ofstream(shell.config / "recent-workbooks.json") << text;
  }

  testing::TemporaryFolder folder;
  // Members are initialised in the order they are declared, so folder has to stay above base.
  // Resolving links here also lets tests compare a path under base directly with the resolved path
  // in a reply.
  const fs::path base = fs::canonical(folder.path());  // the temporary folder may sit behind a link
  std::shared_ptr<EditorState> state = std::make_shared<EditorState>();
  testing::FakeShellContext shell;
};

TEST_F(OpenWorkbook, ImportsXlsxWithTitleFromTheStemAndRegistersAReadOnlyToken) {
  const auto bytes = one_cell_xlsx();
  const auto path = file("report.final.xlsx", bytes);
  const auto opened = open_workbook_file(*state, path);
  ASSERT_TRUE(opened.has_value()) << opened.error();
  const auto reply = as_json(opened.value());
  EXPECT_EQ(keys_of(opened.value()),
            (std::vector<std::string>{"format", "path", "requiresCopy", "token"}));
  EXPECT_EQ(reply["format"], "xlsx");
  EXPECT_EQ(reply["requiresCopy"], true);
  EXPECT_EQ(reply["path"], fs::canonical(path).string());
  const auto document = document_of(opened.value());
  // Only the last extension is removed for the title, so report.final.xlsx gives report.final.
  // Importing the same bytes directly must produce an identical document.
  EXPECT_EQ(document, formats::import_workbook(bytes, "xlsx", "report.final").value());
  EXPECT_EQ(document["title"], "report.final");

  const auto entry = lookup_workbook(*state, reply["token"].get<std::string>());
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry.value().path, fs::canonical(path));
  EXPECT_FALSE(entry.value().writable);
  // The hash covers the file's bytes as they are on disk, not the document imported from them.
  EXPECT_EQ(entry.value().content_hash, content_hash(bytes));
}

TEST_F(OpenWorkbook, FormatComesFromTheExtensionInAnyLetterCase) {
  file("Book.XLSX", one_cell_xlsx());
  file("Table.Ods", one_table_ods());
  file("Essay.Vtaly", kPackage);
  const struct {
    const char* name;
    const char* format;
    bool package;
  } cases[] = {
      {"Book.XLSX", "xlsx", false}, {"Table.Ods", "ods", false}, {"Essay.Vtaly", "vtaly", true}};
  for (const auto& c : cases) {
    const auto opened = open_workbook_file(*state, base / c.name);
    ASSERT_TRUE(opened.has_value()) << c.name << ": " << opened.error();
    const auto reply = as_json(opened.value());
    EXPECT_EQ(reply["format"], c.format) << c.name;
    // The two flags are opposites: a package gets a writable token and needs no copy, while an
    // imported spreadsheet needs a copy and its token is read-only.
    EXPECT_EQ(reply["requiresCopy"], !c.package) << c.name;
    EXPECT_EQ(lookup_workbook(*state, reply["token"]).value().writable, c.package) << c.name;
  }
}

TEST_F(OpenWorkbook, PackageTravelsWholeAsBytesAndEachOpenGetsItsOwnToken) {
  const auto path = file("essay.vtaly", kPackage);
  const auto first = open_workbook_file(*state, path);
  // Opening the same unchanged path again must not reuse the first token, and both tokens have to
  // stay valid side by side.
  const auto second = open_workbook_file(*state, path);
  ASSERT_TRUE(first.has_value() && second.has_value());
  EXPECT_EQ(keys_of(first.value()),
            (std::vector<std::string>{"format", "path", "requiresCopy", "storedDigests", "token"}));
  EXPECT_EQ(as_json(first.value())["storedDigests"], nlohmann::json::array())
      << "small entries are left to the page";
  const auto& beside = std::get<shell::JsonWithBytes>(first.value()).bytes;
  ASSERT_EQ(beside.size(), 1u);
  EXPECT_EQ(beside[0].first, "packageBytes");
  EXPECT_EQ(testing::contents(beside[0].second), kPackage);
  const auto reply = as_json(first.value());
  EXPECT_NE(reply["token"], as_json(second.value())["token"]);
  for (const auto& opened : {first, second}) {
    const auto entry = lookup_workbook(*state, as_json(opened.value())["token"]);
    ASSERT_TRUE(entry.has_value());
    EXPECT_TRUE(entry.value().writable);
  }
}

TEST_F(OpenWorkbook, PackageReplyGivesTheDigestsOfItsStoredEntriesFromSixtyFourKibibytes) {
  // The sizes surround the limit of 65,536 bytes: 70,000 is above it, 65,536 is exactly on it and
  // counts, and 65,535 is one short, so the evidence entry must be absent from the digests.
  const std::string workbook(70'000, 'w');
  const std::string manifest(65'536, 'm');
  const std::string evidence(65'535, 'e');
  const auto bytes = formats::testing::make_zip({{"manifest.json", manifest},
                                                 {"workbook.json", workbook},
                                                 {"creation-evidence.json", evidence}},
                                                false);
  // Searching for the plain data works because the entries are stored uncompressed, and each is
  // filled with a different letter, so the first match is the right one. The result is where the
  // entry's data begins, not its header.
  const auto offset_of = [&](const std::string& data) {
    return static_cast<std::size_t>(
        std::search(bytes.begin(), bytes.end(), data.begin(), data.end()) - bytes.begin());
  };
  const auto opened = open_workbook_file(*state, file("large.vtaly", bytes));
  ASSERT_TRUE(opened.has_value()) << opened.error();
  // Digests from another tool, in central directory order.
  const auto expected = nlohmann::json::array({
      {{"offset", offset_of(manifest)},
       {"sha256", "238f9c3fbaacf86f81b2b844cd6f7dc3c789fe3a1e28103e39be4c721b39670c"},
       {"size", manifest.size()}},
      {{"offset", offset_of(workbook)},
       {"sha256", "db47afad267c941228823fafe1a7c426d668a065ebe6db504c6be234d1f88989"},
       {"size", workbook.size()}},
  });
  EXPECT_EQ(as_json(opened.value())["storedDigests"], expected);
  EXPECT_EQ(testing::contents(std::get<shell::JsonWithBytes>(opened.value()).bytes[0].second),
            bytes);
}

TEST_F(OpenWorkbook, ResolvedNameDecidesThroughLinksAndDots) {
  const auto target = file("b.ods", one_table_ods());
  fs::create_symlink(target, base / "a.xlsx");
  fs::create_directory(base / "sub");
  // The path steps through sub, which must exist to be resolved, and reaches a.xlsx, a link to
  // b.ods. Format, path and title must all come from the target, so the link's own extension
  // counts for nothing.
  const auto opened = open_workbook_file(*state, base / "sub" / ".." / "a.xlsx");
  ASSERT_TRUE(opened.has_value()) << opened.error();
  const auto reply = as_json(opened.value());
  EXPECT_EQ(reply["format"], "ods");
  EXPECT_EQ(reply["path"], fs::canonical(target).string());
  EXPECT_EQ(document_of(opened.value())["title"], "b");
}

TEST_F(OpenWorkbook, RefusedFilesLeaveNoToken) {
  const Bytes corrupt{'n', 'o', 't', ' ', 'z', 'i', 'p'};
  const auto bad_package = formats::testing::make_zip({{"workbook.json", "{}"}});
  // These first files hold a valid workbook, so only the name can be the reason for refusing them.
  // A file called just .xlsx has no extension, and link.xlsx resolves to a.bin.
  file("notes.txt", one_cell_xlsx());
  file(".xlsx", one_cell_xlsx());
  fs::create_symlink(file("a.bin", one_cell_xlsx()), base / "link.xlsx");
  file("corrupt.xlsx", corrupt);
  file("broken.vtaly", bad_package);
  auto cut_package = kPackage;
  // A zip's end record takes 22 bytes when it has no comment, so losing 30 removes it and cuts
  // into the directory of entries before it.
  cut_package.resize(cut_package.size() - 30);
  file("cut off.vtaly", cut_package);
  file("empty.ods", {});
  file("large.vtaly", {});
  // Resizing gives the file a length one byte over the limit without building that much data. It
  // is no valid archive either, so the expected message shows that the size refusal comes before
  // the damage one.
  fs::resize_file(base / "large.vtaly", kWorkbookSizeLimit + 1);
  // Opening a pipe for reading normally waits for a writer, and none exists here, so the file type
  // must be settled without such a wait or the test would hang.
  ASSERT_EQ(::mkfifo((base / "pipe.ods").c_str(), 0600), 0);

  const std::string unknown = "Open an ODS, XLSX or VTALY workbook.";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"notes.txt", unknown},
      {".xlsx", unknown},
      {"link.xlsx", unknown},
      // What the archive reader cannot read is refused by the file's name.
      {"corrupt.xlsx", "The file “corrupt.xlsx” is damaged or is not a workbook."},
      {"cut off.vtaly", "The file “cut off.vtaly” is damaged or is not a workbook."},
      {"empty.ods", "The file “empty.ods” is damaged or is not a workbook."},
      {"broken.vtaly", formats::validate_archive(bad_package, "vtaly").error()},
      {"large.vtaly", "This build supports workbooks up to 64 MB."},
      {"pipe.ods", "Only regular files can be opened as workbooks, not folders, pipes or devices."},
      {"missing.xlsx", "No such file or directory (os error 2)"},
  };
  for (const auto& [name, message] : cases) {
    const auto opened = open_workbook_file(*state, base / name);
    ASSERT_FALSE(opened.has_value()) << name;
    EXPECT_EQ(opened.error(), message) << name;
  }
  // One count after the loop covers all the cases: a token left behind by a single refusal would
  // show here.
  EXPECT_EQ(registered(), 0u);
}

TEST_F(OpenWorkbook, PathsThatAreNotUtf8AreRefusedClearly) {
  // The byte E9 starts a three-byte UTF-8 sequence, but the name ends there, so the path is not
  // valid text. JSON must be UTF-8, so such a path could not travel in the reply.
  const auto odd_folder = base / "caf\xe9";
  fs::create_directory(odd_folder);
  write_bytes(odd_folder / "book.xlsx", one_cell_xlsx());
  const auto opened = open_workbook_file(*state, odd_folder / "book.xlsx");
  EXPECT_EQ(opened.error(),
            "The workbook's location is not valid UTF-8 text. Rename the file or its folder and "
            "open it again.");
  EXPECT_EQ(registered(), 0u);
}

TEST_F(OpenWorkbook, APackageReplyCarriesItsBytesBesideItsJson) {
  *state->launch_path.lock() = file("essay.vtaly", kPackage).string();
  const auto opened = run("launch_workbook");
  ASSERT_TRUE(opened.ok) << opened.payload;
  const auto text = nlohmann::json::parse(opened.payload);
  // The package must travel once only, beside the JSON and not inside it as well.
  EXPECT_FALSE(text.contains("packageBytes"));
  EXPECT_EQ(text["format"], "vtaly");
  ASSERT_EQ(opened.binary.size(), 1u);
  EXPECT_EQ(opened.binary[0].first, "packageBytes");
  EXPECT_EQ(testing::contents(opened.binary[0].second), kPackage);
}

TEST_F(OpenWorkbook, LaunchPathIsOfferedOnceEvenWhenItsOpenFails) {
  EXPECT_EQ(run("launch_workbook").payload, "null");
  *state->launch_path.lock() = (base / "gone.xlsx").string();
  const auto failed = run("launch_workbook");
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.payload, "No such file or directory (os error 2)");
  // The failed open has already used up the path, so asking again gives null and not the same
  // error a second time.
  EXPECT_EQ(run("launch_workbook").payload, "null");

  *state->launch_path.lock() = file("start.xlsx", one_cell_xlsx()).string();
  const auto opened = run("launch_workbook");
  ASSERT_TRUE(opened.ok) << opened.payload;
  ASSERT_EQ(opened.binary.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(testing::contents(opened.binary[0].second))["title"], "start");
  EXPECT_EQ(run("launch_workbook").payload, "null");
  // The count covers the five launch_workbook runs above, including the three that answered null
  // and the one that failed.
  EXPECT_EQ(shell.spawned, 5) << "the open commands run as tasks";
}

TEST_F(OpenWorkbook, PickShowsOneUntitledFilterOfTheThreeExtensions) {
  testing::AnsweringOpenDialog dialog;
  // The shell is given a plain pointer to a local object, so the dialog has to outlive the
  // commands that are run with it.
  shell.dialog_override = &dialog;
  // No answer has been set, so the dialog reports a cancel. That is a successful reply of null,
  // not an error.
  const auto cancelled = run("pick_workbook");
  EXPECT_TRUE(cancelled.ok);
  EXPECT_EQ(cancelled.payload, "null");
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_EQ(dialog.title, "");
  EXPECT_EQ(dialog.filter.name, "Spreadsheets");
  // The loop below indexes the patterns by position, so a wrong count must stop the test first.
  // The order ods, xlsx, vtaly is therefore part of what is checked.
  ASSERT_EQ(dialog.filter.patterns.size(), 3u);
  const std::vector<std::pair<std::string, std::vector<std::string>>> matches = {
      {"a.ods", {"a.ods", "a.ODS", "a.oDs"}},
      {"b.xlsx", {"b.xlsx", "B.XLSX", "b.Xlsx"}},
      {"c.vtaly", {"c.vtaly", "C.VTALY", "c.VtAlY"}},
  };
  for (std::size_t i = 0; i < matches.size(); ++i) {
    const auto& pattern = dialog.filter.patterns[i];
    for (const auto& name : matches[i].second) {
      // Without flags fnmatch tells upper and lower case apart, so each pattern must itself accept
      // both forms of every letter in the extension.
      EXPECT_EQ(::fnmatch(pattern.c_str(), name.c_str(), 0), 0) << pattern << " " << name;
    }
    EXPECT_NE(::fnmatch(pattern.c_str(), "d.csv", 0), 0) << pattern;
  }
}

TEST_F(OpenWorkbook, PickOpensAPathOrLocalAddress) {
  testing::AnsweringOpenDialog dialog;
  shell.dialog_override = &dialog;
  const auto path = file("My Book.xlsx", one_cell_xlsx());
  // The second answer is the same file written as an address: %20 has to become the space in My
  // Book.xlsx before the path is used.
  for (const std::string& answer : {path.string(), "file://" + base.string() + "/My%20Book.xlsx"}) {
    dialog.answer = answer;
    const auto opened = run("pick_workbook");
    ASSERT_TRUE(opened.ok) << answer << ": " << opened.payload;
    EXPECT_EQ(nlohmann::json::parse(opened.payload)["path"], fs::canonical(path).string());
  }
  // The path part names a file that exists locally, yet the address must be refused because it
  // points to another host.
  dialog.answer = "sftp://server" + path.string();
  const auto remote = run("pick_workbook");
  EXPECT_FALSE(remote.ok);
  EXPECT_EQ(remote.payload, "URL is not a valid path");
  // The two successful picks registered a token each although they opened the same file, and the
  // remote address added none.
  EXPECT_EQ(registered(), 2u);
}

// A real dialog runs a nested main loop: the page's further clicks arrive while it is open.
class ReenteringOpenDialog final : public shell::DialogService {
 public:
  std::function<void()> while_open;
  // All three kinds of dialog raise this one counter, so a second dialog is noticed whatever its
  // kind.
  int shown = 0;
  std::optional<std::string> choose_file_to_open(const std::string&,
                                                 const shell::FileFilter&) override {
    ++shown;
    // The callback runs before this method returns, so whatever it requests arrives while this
    // dialog still counts as open.
    if (while_open) while_open();
    return std::nullopt;
  }
  std::optional<std::string> choose_file_to_save(const std::string&, const shell::FileFilter&,
                                                 const std::string&) override {
    ++shown;
    return std::nullopt;
  }
  bool show_message(const std::string&, bool) override {
    ++shown;
    return true;
  }
};

TEST_F(OpenWorkbook, OnlyOneNativeDialogIsOpenAtATime) {
  ReenteringOpenDialog dialog;
  shell.dialog_override = &dialog;
  std::vector<testing::CapturedReply> refused;
  // It starts as true so that false afterwards proves two things: the callback ran, and
  // with_dialog reported that it did not show the message.
  bool message_shown = true;
  dialog.while_open = [&] {
    // This runs a command from inside the outer pick_workbook, which is still waiting for its
    // dialog. The refusal must come back at once, since waiting for the outer dialog to close
    // would never end.
    refused.push_back(run("pick_workbook"));
    refused.push_back(run("pick_save", {{"kind", "xlsx"}, {"title", "Book"}}));
    message_shown = shell.with_dialog([](shell::DialogService& d) { d.show_message("x", false); });
  };
  const auto first = run("pick_workbook");
  EXPECT_TRUE(first.ok) << first.payload;
  EXPECT_EQ(first.payload, "null") << "the open dialog itself answers as usual";
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_FALSE(message_shown);
  for (const auto& reply : refused) {
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.payload, "Another dialog is already open. Close it before opening a new one.");
  }
  // Without the callback the next pick is an ordinary cancelled dialog; otherwise it would send
  // the nested requests again.
  dialog.while_open = nullptr;
  EXPECT_TRUE(run("pick_workbook").ok);
  EXPECT_EQ(dialog.shown, 2) << "the next request after it closed opens a dialog again";
}

TEST_F(OpenWorkbook, RecentOpenAcceptsOnlyTheFirstTenListedPathsStillInPlace) {
  std::vector<std::string> listed;
  // The fillers only take up places and are never created on disk. Three are replaced below, which
  // leaves exactly ten entries before the eleventh is added.
  for (int i = 0; i < 10; ++i) listed.push_back((base / ("filler" + std::to_string(i))).string());
  const auto eleventh = file("eleventh.xlsx", one_cell_xlsx());
  const auto unlisted = file("unlisted.xlsx", one_cell_xlsx());
  const auto listed_file = file("listed.xlsx", one_cell_xlsx());
  const auto deleted = base / "deleted.xlsx";
  const auto moved = base / "moved.xlsx";
  fs::create_symlink(listed_file, moved);  // a link put where a listed file was
  // These replacements stay within the first ten, so each passes the list check and its result
  // depends on what is now on disk: a regular file, nothing, or a link.
  listed[0] = listed_file.string();
  listed[1] = deleted.string();
  listed[2] = moved.string();
  listed.push_back(eleventh.string());
  store_recent_file(nlohmann::json{{"paths", listed}}.dump());

  const std::string not_listed = "Choose a workbook from the recent files list.";
  // The unlisted and eleventh files exist and are valid, so being outside the first ten is the
  // only reason to refuse them. The moved path resolves to listed.xlsx, which differs from the
  // path in the list.
  const std::vector<std::pair<std::string, std::string>> refusals = {
      {unlisted.string(), not_listed},
      {eleventh.string(), not_listed},
      {deleted.string(), "No such file or directory (os error 2)"},
      {moved.string(), "The workbook location changed. Open it using the file dialog."},
  };
  for (const auto& [path, message] : refusals) {
    const auto refused = run("open_recent_workbook", {{"path", path}});
    EXPECT_FALSE(refused.ok) << path;
    EXPECT_EQ(refused.payload, message) << path;
  }
  EXPECT_EQ(registered(), 0u);

  // Compared as paths: a doubled separator names the same listed file.
  const std::string doubled = base.string() + "//listed.xlsx";
  const auto opened = run("open_recent_workbook", {{"path", doubled}});
  ASSERT_TRUE(opened.ok) << opened.payload;
  EXPECT_EQ(nlohmann::json::parse(opened.payload)["path"], listed_file.string());
}

TEST_F(OpenWorkbook, RecentOpenFailsWithTheListsOwnError) {
  // This is valid JSON with a number where the list of paths belongs, so reading the list fails
  // before the requested path can be compared with it.
  store_recent_file(R"({"paths": 3})");
  const auto refused = run("open_recent_workbook", {{"path", "/tmp/a.xlsx"}});
  EXPECT_FALSE(refused.ok);
  // Only a fragment is matched, so the rest of the error's wording can differ without failing the
  // test.
  EXPECT_NE(refused.payload.find("type must be array"), std::string::npos) << refused.payload;
}

}  // namespace
}  // namespace vemra
