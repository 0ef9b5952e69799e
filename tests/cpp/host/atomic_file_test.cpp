/*
 * Checks write_file_atomically against real files in a temporary folder: what the target holds
 * afterwards, its permissions, and whether a temporary file is left behind. An empty result means
 * success; otherwise the failure carries the system's error text and at_move, which tells a
 * refused final move from a failure in an earlier step. Some tests change state of the whole
 * process, such as the creation mask or the file-size limit, and put it back.
 */
#include "host/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <fstream>

#include "fake_shell_context.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Sorted because a directory is listed in no particular order. Comparing the full list also shows
// up any temporary file left in the folder.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// If the folder cannot be opened, the failure is recorded with its error number and std::get then
// throws, so the test ends there instead of going on without a handle.
FolderHandle open_folder(const fs::path& path) {
  auto folder = FolderHandle::open(path);
  if (const int* error = std::get_if<int>(&folder)) ADD_FAILURE() << "cannot open " << *error;
  return std::move(std::get<FolderHandle>(folder));
}

// Restores the process's file-creation mask when dropped.
class ScopedUmask {
 public:
  // umask sets the new mask and returns the old one in a single call. The mask belongs to the
  // process, so without the destructor it would leak into later tests.
  explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(saved_); }

 private:
  mode_t saved_;
};

class AtomicFile : public ::testing::Test {
 protected:
  // Must stay above the path, which is initialised from it: members are built in the order they
  // are declared.
  testing::TemporaryFolder temporary;
  fs::path folder = temporary.path();
};

TEST_F(AtomicFile, ReplacesWholeWithOwnerOnlyPermissionsUnderAPermissiveMask) {
  // A mask of 0 takes no permission bits away, and the old file has 0644. The 0600 found at the
  // end can therefore come neither from the mask nor from the replaced file.
  const ScopedUmask permissive(0);
  write_file(folder / "book.ods", "old");
  fs::permissions(folder / "book.ods", fs::perms(0644));
  EXPECT_FALSE(write_file_atomically(open_folder(folder), "book.ods", "new", Replace::Always));
  EXPECT_EQ(read_file(folder / "book.ods"), "new");
  EXPECT_EQ(fs::status(folder / "book.ods").permissions(), fs::perms(0600));
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"book.ods"});
}

TEST_F(AtomicFile, NeverReplacesAFileThatAppearedMeanwhile) {
  write_file(folder / "book.ods", "someone else's");
  const auto failure =
      write_file_atomically(open_folder(folder), "book.ods", "mine", Replace::Never);
  ASSERT_TRUE(failure);
  // The existing file is noticed at the final move itself, which leaves no gap between a check and
  // the move in which a file could appear and be overwritten.
  EXPECT_TRUE(failure->at_move);
  EXPECT_EQ(failure->text, "File exists (os error 17)");
  EXPECT_EQ(read_file(folder / "book.ods"), "someone else's");
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"book.ods"}) << "no .tmp file left";
}

TEST_F(AtomicFile, WorksInTheOpenedFolderEvenWhenItsPathWasSwapped) {
  fs::create_directory(folder / "chosen");
  fs::create_directory(folder / "elsewhere");
  // The handle stays with the folder it opened, not with the path. After the rename and the
  // symlink, the old path leads to "elsewhere" while the handle still writes into "moved".
  const FolderHandle handle = open_folder(folder / "chosen");
  fs::rename(folder / "chosen", folder / "moved");
  fs::create_directory_symlink(folder / "elsewhere", folder / "chosen");
  EXPECT_FALSE(write_file_atomically(handle, "book.ods", "bytes", Replace::Never));
  EXPECT_EQ(read_file(folder / "moved" / "book.ods"), "bytes");
  EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
}

TEST_F(AtomicFile, FailuresBeforeTheMoveAreReportedAsSuch) {
  fs::create_directory(folder / "locked");
  // 0500 lets the owner open and list the folder but create nothing in it, so the temporary file
  // already fails.
  fs::permissions(folder / "locked", fs::perms(0500));
  // A privileged user such as root may write despite the mode, and the expected failure would not
  // come.
  if (::access((folder / "locked").c_str(), W_OK) == 0) GTEST_SKIP() << "running with privileges";
  const auto failure =
      write_file_atomically(open_folder(folder / "locked"), "a.csv", "x", Replace::Never);
  ASSERT_TRUE(failure);
  EXPECT_FALSE(failure->at_move);
  EXPECT_EQ(failure->text, "Permission denied (os error 13)");
}

TEST_F(AtomicFile, AFailedWriteRemovesTheTemporaryFileAndKeepsTheTarget) {
  write_file(folder / "book.ods", "old");
  // A file-size limit makes the write fail part way, as a full disk would.
  const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, a write past the limit returns error 27 instead of ending the process.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Lowers the soft limit alone; an unprivileged process could not raise a lowered hard limit
  // again. The 1,024 bytes written below go well past 16.
  small.rlim_cur = 16;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const auto failure = write_file_atomically(open_folder(folder), "book.ods",
                                             std::string(1024, 'x'), Replace::Always);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, saved_handler);
  // The limit and the signal handler are put back before this line, because a failed assertion
  // leaves the test at once.
  ASSERT_TRUE(failure);
  EXPECT_FALSE(failure->at_move);
  EXPECT_EQ(failure->text, "File too large (os error 27)");
  EXPECT_EQ(read_file(folder / "book.ods"), "old");
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"book.ods"});
}

// The overload taking a whole path answers the error text alone, without at_move. A missing parent
// folder is an error and is not created.
TEST_F(AtomicFile, ByPathItAnswersTheSystemErrorText) {
  EXPECT_FALSE(write_file_atomically(folder / "a.json", "{}", Replace::Always));
  EXPECT_EQ(read_file(folder / "a.json"), "{}");
  EXPECT_EQ(write_file_atomically(folder / "missing" / "a.json", "{}", Replace::Always),
            "No such file or directory (os error 2)");
}

}  // namespace
}  // namespace vemra
