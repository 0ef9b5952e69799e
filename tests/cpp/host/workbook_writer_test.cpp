/*
 * Tests saving a workbook through `write_workbook_file`. A path is first registered with a
 * writable flag and, for an existing file, a digest of its content; the token that comes back is
 * then passed to the save with a JSON document, Base64 text or a sealed memory file. The tests
 * check which input is refused and with what message, that the target still matches the recorded
 * digest, and that a successful save records the new digest so the same token can save again.
 * Later tests cover the state's write lock, the route through the command dispatcher, and sealed
 * bytes giving the same outcome as their Base64 text.
 */
#include "host/workbook_writer.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "../formats/test_archives.h"
#include "fake_shell_context.h"
#include "formats/archive_validation.h"
#include "host/base64.h"
#include "host/commands.h"
#include "host/file_registry.h"
#include "sealed_test_bytes.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;
using formats::testing::make_zip;

// Gives an empty string for a file that cannot be opened, so a missing file and an empty one look
// alike here; tests that care check `fs::exists` as well.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces any earlier content. The stream is a temporary, so it is flushed and closed before the
// function returns and the next step sees the full content.
void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A view, not a copy: `text` must outlive the span. A temporary string is fine only within the
// same full expression, as in `content_hash(bytes_of("x"))`.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string to_base64(const std::string& text) {
  return base64_encode(bytes_of(text));
}

std::string as_text(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

const std::string kOds =
    as_text(make_zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                      {"content.xml", "<office:document-content/>"},
                      {"META-INF/manifest.xml", "<manifest/>"}},
                     false));
// One empty sheet is enough for the xlsx writer; a plain `{}` is refused with "Workbook has no
// sheets."
const nlohmann::json kDocument =
    nlohmann::json::parse(R"({"sheets":[{"name":"Sheet1","cells":[]}]})");

class WriteWorkbook : public ::testing::Test {
 protected:
  // Without `expected` no digest is recorded, and the first save then requires that the file does
  // not exist yet. With it, the file on disk must hold exactly those bytes when the save comes.
  std::string destination(const std::string& name, bool writable = true,
                          std::optional<std::string> expected = std::nullopt) {
    std::optional<ContentHash> hash;
    if (expected) hash = content_hash(bytes_of(*expected));
    auto token = register_workbook(state, folder / name, writable, hash);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a string. If registration failed, `value()` below throws and ends the test.
    EXPECT_TRUE(token.has_value());
    return token.value();
  }

  std::expected<nlohmann::json, std::string> write(const std::string& token,
                                                   const std::string& bytes) {
    const std::string text = to_base64(bytes);
    return write_workbook_file(state, token, nullptr, text);
  }

  // Only the given names are in the folder: nothing temporary was left.
  void expect_names(std::vector<std::string> expected) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename());
    // Directory iteration has no defined order, so both lists are sorted before they are compared.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
  }

  // The order of these members matters: `folder` is initialised from `temporary`, and the
  // temporary folder is destroyed last.
  testing::TemporaryFolder temporary;
  fs::path folder = fs::canonical(temporary.path());
  EditorState state;
};

struct RefusalCase {
  const char* name;
  const char* file;
  bool writable;
  // When false, the test passes a token that was never handed out, and `file` and `writable` have
  // no effect.
  bool registered;
  nlohmann::json data;
  std::optional<std::string> base64;
  std::string error;
};

class WriteWorkbookRefusals : public WriteWorkbook,
                              public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WriteWorkbookRefusals, RefusesBeforeTouchingTheDisk) {
  const auto& c = GetParam();
  const std::string token = c.registered ? destination(c.file, c.writable) : "unregistered";
  FileData base64;
  // Holds a view of the string inside the test parameter, which outlives the call. Without Base64
  // in the case, `base64` keeps its default value, which stands for no file data.
  if (c.base64) base64 = std::string_view(*c.base64);
  EXPECT_EQ(write_workbook_file(state, token, c.data, base64).error(), c.error);
  expect_names({});
}

// Each case departs from a good save in one way. Valid Base64 does not replace the document for
// xlsx, and good ods bytes do not help a name ending in .txt. "QUI" lacks the "=" of "QUI=", the
// text of "AB"; "QUJ=" has its padding, but J is 9, binary 001001, and its last two bits must be
// zero when only two bytes are encoded.
INSTANTIATE_TEST_SUITE_P(
    Inputs, WriteWorkbookRefusals,
    ::testing::Values(
        RefusalCase{"unknown_token", "a.ods", true, false, nullptr, to_base64(kOds), kUnknownToken},
        RefusalCase{"imported_source", "a.ods", false, true, nullptr, to_base64(kOds),
                    kSourceIsReadOnly},
        RefusalCase{"xlsx_without_data", "a.xlsx", true, true, nullptr, to_base64(kOds),
                    kNoWorkbookData},
        RefusalCase{"xlsx_writer_refusal", "a.xlsx", true, true, nlohmann::json::object(),
                    std::nullopt, "Workbook has no sheets."},
        RefusalCase{"ods_without_bytes", "a.ods", true, true, kDocument, std::nullopt, kNoFileData},
        RefusalCase{"whitespace_in_base64", "a.csv", true, true, nullptr, "QUJD\n", kNotBase64},
        RefusalCase{"missing_padding", "a.csv", true, true, nullptr, "QUI", kNotBase64},
        RefusalCase{"trailing_bits", "a.csv", true, true, nullptr, "QUJ=", kNotBase64},
        RefusalCase{"csv_bytes_for_ods", "a.ods", true, true, nullptr, to_base64("a,b\n1,2\n"),
                    "The file is damaged or is not a workbook."},
        RefusalCase{"unknown_extension", "a.txt", true, true, nullptr, to_base64(kOds),
                    "Unknown workbook format."},
        RefusalCase{"no_extension", "book", true, true, nullptr, to_base64(kOds),
                    "Unknown workbook format."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriteWorkbook, Base64IsBoundedByItsLengthBeforeDecoding) {
  // The padded text of exactly 64 MiB of zero bytes, and one character more.
  std::string text(kMaxBase64Length - 4, 'A');
  // 67,108,864 bytes are 22,369,621 groups of three and one byte over, so the last group needs two
  // padding marks. The whole text is 22,369,622 × 4 = 89,478,488 characters.
  text += "AA==";
  ASSERT_EQ(text.size(), kMaxBase64Length);
  const std::string token = destination("big.csv");
  const auto accepted = write_workbook_file(state, token, nullptr, text);
  // The streamed `error()` is evaluated only when the assertion fails, so it is not called on a
  // successful result.
  ASSERT_TRUE(accepted.has_value()) << accepted.error();
  EXPECT_EQ(fs::file_size(folder / "big.csv"), kWorkbookSizeLimit);
  text += "A";
  // The longer text is also malformed Base64, as its length is no multiple of four. Getting the
  // length error instead of `kNotBase64` shows that the length is checked first.
  EXPECT_EQ(write_workbook_file(state, token, nullptr, text).error(), kBase64TooLong);
}

TEST_F(WriteWorkbook, CsvTakesAnyBytesAndLaterSavesReplaceWhatWasWritten) {
  const std::string token = destination("table.csv");
  ASSERT_TRUE(write(token, "not an archive\n").has_value());
  EXPECT_EQ(read_file(folder / "table.csv"), "not an archive\n");
  // The token was registered for a new file, which now exists. This save passes only because the
  // first one recorded the digest of "not an archive\n" in the entry.
  const auto second = write(token, "second\n");
  ASSERT_TRUE(second.has_value()) << second.error();
  EXPECT_TRUE(second.value().is_null());
  EXPECT_EQ(read_file(folder / "table.csv"), "second\n");
  const auto entry = lookup_workbook(state, token);
  EXPECT_EQ(entry.value().content_hash, content_hash(bytes_of("second\n")));
  expect_names({"table.csv"});
}

TEST_F(WriteWorkbook, JsonIsWrittenAsTheBytesItCameAs) {
  const std::string token = destination("progress.json");
  const auto written = write(token, "{\"events\":[]}\n");
  ASSERT_TRUE(written.has_value()) << written.error();
  EXPECT_EQ(read_file(folder / "progress.json"), "{\"events\":[]}\n");
}

// When a document is given for an xlsx target, the file data is ignored, even if it would not
// decode.
TEST_F(WriteWorkbook, XlsxIsMadeFromTheDocumentWhateverTheExtensionsCase) {
  const std::string token = destination("Book.XLSX");
  const auto written = write_workbook_file(state, token, kDocument, "not even base64");
  ASSERT_TRUE(written.has_value()) << written.error();
  const std::string bytes = read_file(folder / "Book.XLSX");
  EXPECT_TRUE(formats::validate_archive(bytes_of(bytes), "xlsx"));
  EXPECT_EQ(lookup_workbook(state, token).value().content_hash, content_hash(bytes_of(bytes)));
}

// The document may come as its JSON text in the page's bytes: the same file
// as from the document itself; text that is no document writes nothing. (Its
// creation time is given: without one the file takes the clock's, which may
// tick between the two writes.)
TEST_F(WriteWorkbook, XlsxIsMadeAlikeFromTheDocumentsSentText) {
  const nlohmann::json document = nlohmann::json::parse(
      R"({"createdAt":"2024-03-01T08:00:00.000Z","sheets":[{"name":"Marks","cells":[[0,0,{"v":"Ana \u00e9"}],[0,1,{"f":"=2*3","cached":6}]]}]})");
  const std::string from_document = destination("document.xlsx");
  ASSERT_TRUE(write_workbook_file(state, from_document, document, std::monostate{}));
  const std::string from_text = destination("text.xlsx");
  const auto written =
      write_workbook_file(state, from_text, nullptr, testing::sealed(document.dump()));
  ASSERT_TRUE(written.has_value()) << written.error();
  EXPECT_EQ(read_file(folder / "text.xlsx"), read_file(folder / "document.xlsx"));
  // Cut-off JSON, valid JSON that is an array and not a document, and no text at all: the three
  // share one error.
  for (const std::string sent : {"{\"sheets\":[", "[]", ""}) {
    const std::string token = destination("refused.xlsx");
    EXPECT_EQ(write_workbook_file(state, token, nullptr, testing::sealed(sent)).error(),
              kNotADocument)
        << sent;
    EXPECT_FALSE(fs::exists(folder / "refused.xlsx")) << sent;
  }
}

TEST_F(WriteWorkbook, TheFileHasOwnerOnlyPermissionsUnderAPermissiveMask) {
  // With a mask of zero nothing is taken off the mode a file is created with, so the 0600 expected
  // below has to come from the writer itself.
  const mode_t saved = ::umask(0);
  write_file(folder / "book.ods", "old");
  fs::permissions(folder / "book.ods", fs::perms(0644));
  const auto written = write(destination("book.ods", true, "old"), kOds);
  ::umask(saved);
  // The mask belongs to the whole process and is restored before this line, since a failing ASSERT
  // leaves the test at once.
  ASSERT_TRUE(written.has_value()) << written.error();
  EXPECT_EQ(fs::status(folder / "book.ods").permissions(), fs::perms(0600));
}

// What happens to the target between the choice (or the last write) and the save.
struct StaleCase {
  const char* name;
  std::optional<std::string> recorded;  // the digest's content; none for a new destination
  // Runs after registration and before the save; it is given the inner `dir`, not the fixture's
  // folder.
  std::function<void(const fs::path& folder)> meanwhile;
  std::string error;  // empty when the save goes through
};

class WriteWorkbookStale : public WriteWorkbook, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(WriteWorkbookStale, ComparesTheTargetByContentOnly) {
  const auto& c = GetParam();
  // The target gets a folder of its own so that a case can delete it while the fixture's folder
  // stays.
  fs::create_directory(folder / "dir");
  if (c.recorded) write_file(folder / "dir" / "book.ods", *c.recorded);
  const std::optional<std::string> recorded = c.recorded;
  auto token =
      register_workbook(state, folder / "dir" / "book.ods", true,
                        recorded ? std::optional(content_hash(bytes_of(*recorded))) : std::nullopt);
  c.meanwhile(folder / "dir");
  // Listed after `meanwhile`, so files made by that step, such as copy.ods, count as expected. The
  // existence check is needed because iterating a missing folder throws.
  const std::vector<std::string> before = [&] {
    std::vector<std::string> names;
    if (fs::exists(folder / "dir")) {
      for (const auto& entry : fs::directory_iterator(folder / "dir")) {
        names.push_back(entry.path().filename());
      }
    }
    return names;
  }();
  // Follows symbolic links: in the link case this is true, and the comparison below then checks
  // that the linked copy was not written through.
  const bool was_file = fs::is_regular_file(folder / "dir" / "book.ods");
  const std::string old_content = was_file ? read_file(folder / "dir" / "book.ods") : "";
  const auto result = write(token.value(), kOds);
  if (c.error.empty()) {
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(read_file(folder / "dir" / "book.ods"), kOds);
    return;
  }
  // Avoids calling `error()` on a success, so a save that wrongly went through shows up as
  // "success" in the failure message.
  EXPECT_EQ(result.has_value() ? "success" : result.error(), c.error);
  if (was_file) EXPECT_EQ(read_file(folder / "dir" / "book.ods"), old_content) << "target kept";
  std::vector<std::string> after;
  if (fs::exists(folder / "dir")) {
    for (const auto& entry : fs::directory_iterator(folder / "dir")) {
      after.push_back(entry.path().filename());
    }
  }
  std::sort(after.begin(), after.end());
  std::vector<std::string> expected = before;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(after, expected) << "no temporary file left";
}

const auto kNothing = [](const fs::path&) {};

// "olD" has the length of "old", so comparing sizes would miss it, while the touched file differs
// only in its time and still saves. A link is refused even though its content matches, and a file
// one byte over the limit is reported as too large, not as changed.
INSTANTIATE_TEST_SUITE_P(
    Targets, WriteWorkbookStale,
    ::testing::Values(
        StaleCase{"unchanged", "old", kNothing, ""},
        StaleCase{"new_and_still_absent", std::nullopt, kNothing, ""},
        StaleCase{"touched_with_the_same_bytes", "old",
                  [](const fs::path& dir) {
                    write_file(dir / "book.ods", "old");
                    // Moves the time by a full hour, so the difference does not depend on how
                    // finely the file system keeps time.
                    fs::last_write_time(dir / "book.ods", fs::last_write_time(dir / "book.ods") +
                                                              std::chrono::hours(1));
                  },
                  ""},
        StaleCase{"one_byte_changed", "old",
                  [](const fs::path& dir) { write_file(dir / "book.ods", "olD"); }, kChangedOnDisk},
        StaleCase{"created_by_another_program", std::nullopt,
                  [](const fs::path& dir) { write_file(dir / "book.ods", "theirs"); },
                  kChangedOnDisk},
        StaleCase{"deleted", "old", [](const fs::path& dir) { fs::remove(dir / "book.ods"); },
                  kChangedOnDisk},
        // Named for what the student can act on: the folder is gone, not the file changed.
        StaleCase{"folder_deleted", "old", [](const fs::path& dir) { fs::remove_all(dir); },
                  "No such file or directory (os error 2)"},
        StaleCase{"replaced_by_a_link_to_the_same_content", "old",
                  [](const fs::path& dir) {
                    write_file(dir / "copy.ods", "old");
                    // The name has to be free first, as creating a link over an existing file
                    // fails.
                    fs::remove(dir / "book.ods");
                    fs::create_symlink(dir / "copy.ods", dir / "book.ods");
                  },
                  kNoLongerRegular},
        StaleCase{"replaced_by_a_folder", std::nullopt,
                  [](const fs::path& dir) { fs::create_directory(dir / "book.ods"); },
                  kNoLongerRegular},
        StaleCase{
            "grown_over_the_bound", "old",
            [](const fs::path& dir) { fs::resize_file(dir / "book.ods", kWorkbookSizeLimit + 1); },
            kWorkbookTooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriteWorkbook, AWriteThatFailedInsideTheLockLeavesLaterWritesWorking) {
  try {
    // Released by stack unwinding when the exception leaves the block. If it stayed held, the
    // write at the end would wait forever.
    const auto held = state.write_lock.lock();
    throw std::runtime_error("a write failed inside");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(write(destination("a.csv"), "x").has_value());
}

TEST_F(WriteWorkbook, ConcurrentWritesThroughOneNewDestinationRunOneAfterTheOther) {
  // Overlapping writes would both take the file for new, and one would fail.
  for (int round = 0; round < 20; ++round) {
    const std::string name = "race" + std::to_string(round) + ".csv";
    const std::string token = destination(name);
    // Null results are placeholders. Each thread assigns only its own variable, and both are read
    // after the joins, so they need no lock.
    std::expected<nlohmann::json, std::string> first = nullptr, second = first;
    std::thread a([&] { first = write(token, "first"); });
    std::thread b([&] { second = write(token, "second"); });
    a.join();
    b.join();
    ASSERT_TRUE(first.has_value()) << first.error();
    ASSERT_TRUE(second.has_value()) << second.error();
    const std::string content = read_file(folder / name);
    EXPECT_TRUE(content == "first" || content == "second") << content;
    // The digest must belong to whichever write ran last; a mismatch would make the next save
    // through this token fail as changed on disk.
    EXPECT_EQ(lookup_workbook(state, token).value().content_hash, content_hash(bytes_of(content)));
  }
}

TEST_F(WriteWorkbook, AWriteWaitsWhileAnotherHoldsTheWriteLock) {
  const std::string token = destination("waiting.csv");
  // Declared outside the block so that the join comes after the lock is released; joining while
  // holding it would deadlock.
  std::optional<std::thread> writer;
  {
    const auto held = state.write_lock.lock();
    writer.emplace([&] { EXPECT_TRUE(write(token, "later").has_value()); });
    // Gives the writer time to reach the lock. A thread that starts late can only hide an early
    // write, not make the check below fail by mistake.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(folder / "waiting.csv")) << "written while another write ran";
  }
  writer->join();
  EXPECT_EQ(read_file(folder / "waiting.csv"), "later");
}

TEST_F(WriteWorkbook, ThroughTheDispatcher) {
  testing::FakeShellContext shell;
  // The state is a member of the fixture, so the shared pointer gets a deleter that does nothing.
  auto shared = std::shared_ptr<EditorState>(&state, [](EditorState*) {});
  shell.manage(shared);
  const std::string token = destination("via.csv");
  testing::CapturedReply captured;
  ASSERT_TRUE(handle_program_command(
      "write_workbook", {{"token", token}, {"data", nullptr}, {"bytesBase64", to_base64("a;b")}},
      shell, captured.reply()));
  ASSERT_TRUE(captured.ok) << captured.payload;
  EXPECT_EQ(captured.payload, "null");
  EXPECT_EQ(read_file(folder / "via.csv"), "a;b");

  // Bytes that came beside the call's text are written as they are.
  testing::CapturedReply as_bytes;
  // 0xFF cannot occur in valid UTF-8, so these bytes could not travel unchanged as JSON text.
  const std::string raw = "c;\xff";
  ASSERT_TRUE(handle_program_command("write_workbook", {{"token", token}, {"data", nullptr}}, shell,
                                     as_bytes.reply(), {{"bytes", testing::sealed(raw)}}));
  ASSERT_TRUE(as_bytes.ok) << as_bytes.payload;
  EXPECT_EQ(read_file(folder / "via.csv"), raw);
}

// Sealed zero bytes of the given size that take no memory until read.
shell::SealedBytes sealed_zeros(std::size_t size) {
  // Sealing has to be allowed when the file is created. The size is set before the seals, and
  // growing an empty file this way leaves a hole that reads as zeros.
  UniqueFd file(::memfd_create("test", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  EXPECT_EQ(::ftruncate(file.get(), static_cast<off_t>(size)), 0);
  EXPECT_TRUE(shell::seal_memory_file(file.get()));
  return shell::SealedBytes::adopt(std::move(file)).value();
}

TEST_F(WriteWorkbook, SentBytesOverTheBoundAreRefusedUnwritten) {
  const std::string token = destination("big.csv");
  // Sealed bytes over the limit share the error of overlong Base64. The same token then accepts
  // exactly the limit: 67,108,865 bytes are refused, 67,108,864 are written.
  EXPECT_EQ(
      write_workbook_file(state, token, nullptr, sealed_zeros(kWorkbookSizeLimit + 1)).error(),
      kBase64TooLong);
  expect_names({});
  ASSERT_TRUE(write_workbook_file(state, token, nullptr, sealed_zeros(kWorkbookSizeLimit)));
  EXPECT_EQ(fs::file_size(folder / "big.csv"), kWorkbookSizeLimit);
}

// The page's sealed file is written as the same bytes are from their Base64
// text: the same file, digest and refusals.
TEST_F(WriteWorkbook, SentBytesAreWrittenAsTheirBase64TextIs) {
  struct Case {
    const char* file;
    std::string bytes;
  };
  const std::string large(700'001, 'x');  // over a few pieces of a copy
  // No outcome is listed: the Base64 path decides what is expected, so a change that affects both
  // paths alike is not noticed here. The cases include empty bytes, CSV content under an ods name
  // and an archive missing its last three bytes.
  const Case cases[] = {{"a.csv", "a;b\n"}, {"b.csv", ""},
                        {"c.csv", large},   {"d.ods", kOds},
                        {"e.ods", "a,b\n"}, {"f.ods", kOds.substr(0, kOds.size() - 3)},
                        {"g.vtaly", kOds}};
  for (const auto& c : cases) {
    const std::string name = c.file;
    // Each path has its own target, so neither save finds a file the other one made.
    const auto by_text = write(destination("text-" + name), c.bytes);
    const auto sent_token = destination("sent-" + name);
    const auto sent = write_workbook_file(state, sent_token, nullptr, testing::sealed(c.bytes));
    ASSERT_EQ(sent.has_value(), by_text.has_value()) << name;
    if (!sent) {
      EXPECT_EQ(sent.error(), by_text.error()) << name;
      EXPECT_FALSE(fs::exists(folder / ("sent-" + name))) << name;
      continue;
    }
    EXPECT_EQ(read_file(folder / ("sent-" + name)), c.bytes) << name;
    EXPECT_EQ(lookup_workbook(state, sent_token).value().content_hash,
              content_hash(bytes_of(c.bytes)))
        << name;
  }
}

}  // namespace
}  // namespace vemra
