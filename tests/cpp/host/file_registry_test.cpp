/*
 * Checks the registry that hands out tokens for workbook paths, and the file functions around it:
 * reading into sealed bytes, hashing, and turning a dialog's answer into a local path. The
 * registry tests share one EditorState between registering, looking up and updating. The file
 * tests work on real files in a temporary folder, and compare hashes of files and sealed bytes
 * with the hash of the same bytes in memory.
 */
#include "host/file_registry.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "tests/cpp/failure_text.h"

#include <fstream>
#include <regex>
#include <set>
#include <stdexcept>

#include "fake_shell_context.h"
#include "sealed_test_bytes.h"

namespace vemra {
namespace {

using testing_support::failure_text;

namespace fs = std::filesystem;

// Hashes bytes in memory in one call. Other tests use it as their expected value, so they rely on
// ContentHashIsSha256 to tie it to known digests.
ContentHash hash_of(std::string_view text) {
  return content_hash(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A file of the given size that takes no room on disk.
void make_sparse(const fs::path& path, std::uintmax_t size) {
  // resize_file needs an existing file, so one is created first. Opening also empties a file left
  // at that path, which makes the whole result read as zeros.
  std::ofstream(path).close();
  fs::resize_file(path, size);
}

TEST(FileRegistry, TokensAreDistinctLowerCaseVersionFourUuids) {
  EditorState state;
  // The 4 that opens the third group is the UUID version; 8, 9, a or b opening the fourth carries
  // the variant bits.
  const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    // The path is the same each time, so a token stands for one registration and not for one path.
    const auto token = register_workbook(state, "/tmp/book.vtaly", true, std::nullopt);
    ASSERT_TRUE(token.has_value()) << token.error();
    EXPECT_TRUE(std::regex_match(token.value(), shape)) << token.value();
    seen.insert(token.value());
  }
  EXPECT_EQ(seen.size(), 64u);
}

TEST(FileRegistry, LookupAnswersACopyAndOnlyTheHashChanges) {
  EditorState state;
  const auto first = hash_of("first");
  const auto token = register_workbook(state, "/tmp/a.xlsx", false, first).value();
  auto entry = lookup_workbook(state, token).value();
  EXPECT_EQ(entry.path, fs::path("/tmp/a.xlsx"));
  EXPECT_FALSE(entry.writable);
  EXPECT_EQ(entry.content_hash, first);

  entry.path = "/elsewhere";  // a copy: the registry keeps its own
  const auto second = hash_of("second");
  EXPECT_EQ(failure_text(remember_written_hash(state, token, second)), "");
  const auto after = lookup_workbook(state, token).value();
  EXPECT_EQ(after.path, fs::path("/tmp/a.xlsx"));
  EXPECT_EQ(after.content_hash, second);
}

TEST(FileRegistry, UnknownTokensAreRefusedWithTheirOwnMessages) {
  EditorState state;
  const auto token = register_workbook(state, "/tmp/a.vtaly", true, std::nullopt).value();
  std::string other_case = token;
  for (auto& c : other_case) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Tokens must match exactly: neither letter case nor a trailing space is forgiven.
  for (const std::string& unknown : {std::string(), other_case, token + " "}) {
    EXPECT_EQ(lookup_workbook(state, unknown).error(),
              "Choose a workbook in the file dialog first.");
    EXPECT_EQ(failure_text(remember_written_hash(state, unknown, hash_of("x"))),
              "The save destination is unavailable.");
  }
  // The refused updates above must not have touched the entry that does exist.
  EXPECT_EQ(lookup_workbook(state, token).value().content_hash, std::nullopt);
}

TEST(FileRegistry, AFailureWhileHoldingTheRegistryLeavesItUsable) {
  EditorState state;
  try {
    // The exception leaves this block while the registry is held, so unwinding has to let go of
    // it; otherwise the registration below could not get in.
    auto held = state.workbooks.lock();
    throw std::runtime_error("task failed");
  } catch (const std::runtime_error&) {
  }
  const auto token = register_workbook(state, "/tmp/a.ods", false, std::nullopt);
  ASSERT_TRUE(token.has_value());
  EXPECT_EQ(lookup_workbook(state, token.value()).value().path, "/tmp/a.ods");
}

TEST(FileRegistry, ContentHashIsSha256) {
  // These are the well-known SHA-256 digests of the empty text and of "abc".
  EXPECT_EQ(hex_text(hash_of("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(hex_text(hash_of("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(ReadWorkbookFile, ReadsTheWholeFile) {
  testing::TemporaryFolder folder;
  const auto path = folder.path() / "small.xlsx";
  std::string content(200'000, '\0');
  // Since 7 is odd, each run of 256 bytes holds every byte value once, zero and line breaks
  // included, so a reader that treated the content as text would be caught.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  std::ofstream(path, std::ios::binary) << content;
  const auto file = read_workbook_file(path);
  ASSERT_TRUE(file.has_value()) << file.error();
  const auto bytes = testing::contents(file.value());
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);
  EXPECT_EQ(::write(file.value().fd(), "x", 1), -1) << "sealed before anyone reads it";
  // An empty file is read successfully as zero bytes; it is not an error at this level.
  make_sparse(folder.path() / "empty.ods", 0);
  EXPECT_EQ(read_workbook_file(folder.path() / "empty.ods").value().size(), 0u);
}

TEST(ReadWorkbookFile, ExactlySixtyFourMebibytesIsTheLimit) {
  testing::TemporaryFolder folder;
  const auto path = folder.path() / "big.xlsx";
  make_sparse(path, kWorkbookSizeLimit);
  const auto exact = read_workbook_file(path);
  ASSERT_TRUE(exact.has_value()) << exact.error();
  EXPECT_EQ(exact.value().size(), kWorkbookSizeLimit);
  // One byte more at the same path is refused, so the limit itself is the largest size accepted.
  make_sparse(path, kWorkbookSizeLimit + 1);
  EXPECT_EQ(read_workbook_file(path).error(), "This build supports workbooks up to 64 MB.");
}

TEST(ReadWorkbookFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
  testing::TemporaryFolder folder;
  const auto fifo = folder.path() / "pipe.xlsx";
  // Nobody writes to this pipe, so a plain blocking open for reading would hang the test instead
  // of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto directory = folder.path() / "folder.ods";
  fs::create_directory(directory);
  const std::string refusal =
      "Only regular files can be opened as workbooks, not folders, pipes or devices.";
  for (const fs::path& path : {fifo, directory, fs::path("/dev/null")}) {
    EXPECT_EQ(read_workbook_file(path).error(), refusal) << path;
  }
}

TEST(ReadWorkbookFile, SystemErrorsAreReportedAsTheirText) {
  testing::TemporaryFolder folder;
  EXPECT_EQ(read_workbook_file(folder.path() / "missing.xlsx").error(),
            "No such file or directory (os error 2)");
  // Root may read a file whatever its permission bits say, so the refusal can only be tested as
  // another user.
  if (::geteuid() != 0) {
    const auto locked = folder.path() / "locked.xlsx";
    std::ofstream(locked) << "x";
    fs::permissions(locked, fs::perms::none);
    EXPECT_EQ(read_workbook_file(locked).error(), "Permission denied (os error 13)");
  }
}

TEST(WorkbookFileHash, IsTheHashOfTheWholeFileAcrossReadPieces) {
  testing::TemporaryFolder folder;
  // Covers nothing, one byte, exactly 1 MiB, and 2 MiB plus 5 bytes, so that both an even end and
  // a short last piece occur.
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{1'048'576}, std::size_t{2'097'157}}) {
    std::string content(size, '\0');
    // i * 31 alone would repeat every 256 bytes. Mixing in i >> 11 changes the pattern every 2,048
    // bytes: byte 0 is 0, byte 2,048 is 1.
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 31) ^ (i >> 11));
    const auto path = folder.path() / "book.vtaly";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    const auto digest = workbook_file_hash_at(AT_FDCWD, path);
    ASSERT_TRUE(digest.has_value()) << digest.error();
    EXPECT_EQ(hex_text(digest.value()), hex_text(hash_of(content))) << size;
    // The second route to the same digest: read the file into sealed bytes, then hash those.
    const auto sealed_digest = content_hash(read_workbook_file(path).value());
    ASSERT_TRUE(sealed_digest.has_value()) << sealed_digest.error();
    EXPECT_EQ(hex_text(sealed_digest.value()), hex_text(hash_of(content))) << "sealed, " << size;
  }
}

TEST(WorkbookFileHash, ARangeOfSealedBytesHashesAsThoseBytesAcrossReadPieces) {
  std::string content(2'097'157, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) {
    content[i] = static_cast<char>((i * 31) ^ (i >> 11));
  }
  const auto sealed = testing::sealed(content);
  // Besides the empty range, the whole and the last byte, 262,143 starts one byte before 256 KiB,
  // and adding 262,146 ends one byte past 512 KiB, so the range crosses both boundaries.
  const std::pair<std::size_t, std::size_t> ranges[] = {
      {0, 0}, {0, content.size()}, {262'143, 262'146}, {1'000'000, 3}, {content.size() - 1, 1}};
  for (const auto& [offset, count] : ranges) {
    const auto digest = content_hash(sealed, offset, count);
    ASSERT_TRUE(digest.has_value()) << digest.error();
    EXPECT_EQ(hex_text(digest.value()), hex_text(hash_of(content.substr(offset, count))))
        << offset << "+" << count;
  }
}

TEST(WorkbookFileHash, RefusesWhatReadingWouldRefuse) {
  testing::TemporaryFolder folder;
  const auto fifo = folder.path() / "pipe.xlsx";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto big = folder.path() / "big.vtaly";
  make_sparse(big, kWorkbookSizeLimit + 1);
  for (const fs::path& path : {fifo, fs::path("/dev/null"), big, folder.path() / "missing.ods"}) {
    // The two errors are compared with each other, not with fixed texts, so hashing and reading
    // have to keep refusing with the same words.
    EXPECT_EQ(workbook_file_hash_at(AT_FDCWD, path).error(), read_workbook_file(path).error())
        << path;
  }
  // The file that was just refused is remade at exactly the limit, which hashing must accept as
  // reading does.
  make_sparse(big, kWorkbookSizeLimit);
  EXPECT_TRUE(workbook_file_hash_at(AT_FDCWD, big).has_value());
}

TEST(DialogPathToLocal, PlainPathsAndLocalAddressesOnly) {
  struct Case {
    std::string chosen;
    std::optional<std::string> local;  // none: refused
  };
  // A file address needs an empty host or localhost, its scheme may be in any case, and percent
  // codes are decoded as UTF-8 bytes: %C3%A9 becomes é. A server name, another scheme or a file
  // address without slashes is refused, while a plain relative path passes through unchanged.
  const std::vector<Case> cases = {
      {"/home/ana/Book 1.xlsx", "/home/ana/Book 1.xlsx"},
      {"relative/book.ods", "relative/book.ods"},
      {"file:///home/ana/Book%201.xlsx", "/home/ana/Book 1.xlsx"},
      {"file://localhost/tmp/r%C3%A9sum%C3%A9.ods", "/tmp/résumé.ods"},
      {"FILE:///tmp/upper.vtaly", "/tmp/upper.vtaly"},
      {"file://server/share/book.xlsx", std::nullopt},
      {"https://example.com/book.xlsx", std::nullopt},
      {"smb://server/share/book.xlsx", std::nullopt},
      {"file:relative.xlsx", std::nullopt},
  };
  for (const auto& test : cases) {
    const auto local = dialog_path_to_local(test.chosen);
    if (test.local) {
      ASSERT_TRUE(local.has_value()) << test.chosen << ": " << local.error();
      EXPECT_EQ(local.value(), fs::path(*test.local)) << test.chosen;
    } else {
      ASSERT_FALSE(local.has_value()) << test.chosen;
      EXPECT_EQ(local.error(), "URL is not a valid path") << test.chosen;
    }
  }
}

}  // namespace
}  // namespace vemra
