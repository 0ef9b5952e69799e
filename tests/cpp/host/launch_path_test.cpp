/*
 * Checks how launch arguments are reduced to at most one workbook path: the first that names an
 * existing regular file with a known extension, returned as typed. The cases share one temporary
 * folder and differ in their argument lists.
 */
#include "host/launch_path.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fake_shell_context.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;

TEST(LaunchPath, FirstExistingRegularWorkbookAsTyped) {
  testing::TemporaryFolder folder;
  const auto at = [&](const char* name) { return (folder.path() / name).string(); };
  std::ofstream(at("notes.txt")) << "x";
  std::ofstream(at("book.XLSX")) << "x";
  std::ofstream(at("other.ods")) << "x";
  std::ofstream(at("existing.vtaly")) << "x";
  std::ofstream(at(".ods")) << "x";
  std::ofstream(at("archive.tar.ods")) << "x";
  fs::create_directory(at("folder.ods"));
  fs::create_symlink(at("existing.vtaly"), at("link.ods"));

  using Args = std::vector<std::string>;
  // The text file exists but is passed over for its extension, the upper-case extension counts,
  // and the earlier of the two workbooks wins.
  EXPECT_EQ(find_launch_path(Args{at("notes.txt"), at("book.XLSX"), at("other.ods")}),
            at("book.XLSX"));
  EXPECT_EQ(find_launch_path(Args{at("missing.ods"), at("existing.vtaly")}), at("existing.vtaly"));
  EXPECT_EQ(find_launch_path(Args{at("folder.ods"), at("link.ods")}), at("link.ods"))
      << "directories are skipped; the link path itself is kept";
  EXPECT_EQ(find_launch_path(Args{at(".ods"), at("archive.tar.ods")}), at("archive.tar.ods"))
      << "a name that starts with its only dot has no extension";
  EXPECT_EQ(find_launch_path(Args{}), std::nullopt);

  // The working directory belongs to the whole process, so it is put back before the temporary
  // folder is removed.
  const auto previous = fs::current_path();
  fs::current_path(folder.path());
  EXPECT_EQ(find_launch_path(Args{"other.ods"}), "other.ods") << "relative paths stay relative";
  fs::current_path(previous);
}

}  // namespace
}  // namespace vemra
