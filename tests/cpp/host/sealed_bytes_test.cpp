/*
 * Checks the copying of bytes between file descriptors and SealedBytes, which holds its bytes in a
 * memory file sealed against change. The two copy functions are tested first, on ordinary files.
 * Then SealedBytes is made from a file, written out, viewed and copied, and at last offered
 * descriptors that adopt must refuse. The test data comes from pattern, and files are read back
 * whole to compare them.
 */
#include "host/shell/sealed_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_shell_context.h"
#include "sealed_test_bytes.h"

namespace vemra::shell {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The product alone would repeat every 256 bytes; the shifted index changes every 512, so
// neighbouring blocks differ and a piece copied from the wrong place shows. Byte 0 is 0, while
// byte 512 is 0 ^ 1 = 1.
Bytes pattern(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 31) ^ (i >> 9));
  return bytes;
}

// The position stays behind the bytes written, which is where the tests expect later output to be
// appended. Truncating lets a test use the same name again for each case.
UniqueFd file_with(const std::filesystem::path& path, const Bytes& bytes) {
  UniqueFd file(::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  EXPECT_TRUE(file.valid());
  EXPECT_EQ(::write(file.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  return file;
}

// Seeking to the end gives the size and moves the position there; pread then reads from the start
// without depending on it.
Bytes read_file(int fd) {
  Bytes bytes(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)));
  EXPECT_EQ(::pread(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  return bytes;
}

// Both ways of copying give the same bytes, from an offset, short at the
// source's end, appended at the destination's position.
TEST(CopyFileBytes, SameBytesInTheSystemAndThroughTheBuffer) {
  testing::TemporaryFolder folder;
  const auto source_bytes = pattern(600'007);  // over two pieces of the buffer
  const auto source = file_with(folder.path() / "source", source_bytes);
  struct Case {
    std::uint64_t offset;
    std::size_t count;
    std::size_t copied;
  };
  // Counts past the end are cut to what is left: from 600,000 only 7 of the 600,007 bytes remain,
  // and from 600,007 none. Reaching the end is a success with 0 bytes, not an error.
  const Case cases[] = {{0, 600'007, 600'007}, {0, 10'000'000, 600'007}, {5, 300'000, 300'000},
                        {600'000, 100, 7},     {600'007, 100, 0},        {0, 0, 0}};
  using Copy = std::expected<std::size_t, int> (*)(int, std::uint64_t, int, std::size_t);
  for (const Copy copy : {&copy_file_bytes, &copy_through_buffer}) {
    for (const auto& c : cases) {
      // The two bytes already there must survive, which shows that the copy starts at the
      // descriptor's position and not at the file's start.
      const auto destination = file_with(folder.path() / "destination", Bytes{9, 9});
      const auto copied = copy(source.get(), c.offset, destination.get(), c.count);
      ASSERT_TRUE(copied.has_value());
      EXPECT_EQ(*copied, c.copied) << c.offset << "+" << c.count;
      Bytes expected{9, 9};
      expected.insert(expected.end(), source_bytes.begin() + static_cast<long>(c.offset),
                      source_bytes.begin() + static_cast<long>(c.offset + c.copied));
      EXPECT_EQ(read_file(destination.get()), expected) << c.offset << "+" << c.count;
    }
  }
}

TEST(CopyFileBytes, ReportsTheSystemsRefusal) {
  testing::TemporaryFolder folder;
  const auto source = file_with(folder.path() / "source", pattern(10));
  // Reading the source works, so the EBADF expected below comes from writing to a descriptor
  // opened for reading only.
  const UniqueFd read_only(::open((folder.path() / "source").c_str(), O_RDONLY | O_CLOEXEC));
  EXPECT_EQ(copy_file_bytes(source.get(), 0, read_only.get(), 10).error(), EBADF);
  EXPECT_EQ(copy_through_buffer(source.get(), 0, read_only.get(), 10).error(), EBADF);
}

TEST(SealedBytes, ACopyOfAFileIsSealedAndBoundedByTheMost) {
  testing::TemporaryFolder folder;
  const auto bytes = pattern(70'000);
  const auto source = file_with(folder.path() / "source", bytes);
  const auto whole = SealedBytes::copy_of_file(source.get(), 1'000'000);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(testing::contents(*whole), bytes);
  EXPECT_EQ(::write(whole->fd(), "x", 1), -1) << "sealed against writing";
  EXPECT_EQ(::ftruncate(whole->fd(), 1), -1) << "sealed against shrinking";
  EXPECT_EQ(::mmap(nullptr, 4096, PROT_WRITE, MAP_SHARED, whole->fd(), 0), MAP_FAILED)
      << "sealed against writable mappings";
  // A source longer than the bound is cut to it and not refused: 70,000 bytes become the first
  // 100.
  const auto cut = SealedBytes::copy_of_file(source.get(), 100);
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(cut->size(), 100u);
  EXPECT_EQ(testing::contents(*cut), Bytes(bytes.begin(), bytes.begin() + 100));
}

TEST(SealedBytes, WrittenReadAndViewedAsTheyAre) {
  testing::TemporaryFolder folder;
  // Zero is a case of its own because mmap refuses an empty length, yet view() has to succeed.
  // 524,289 is one byte over 512 KiB, so the data does not end on a round size.
  for (const auto size : {std::size_t{0}, std::size_t{1}, std::size_t{524'289}}) {
    const auto bytes = pattern(size);
    const auto sealed = testing::sealed(bytes);
    EXPECT_EQ(sealed.size(), size);
    const auto destination = file_with(folder.path() / "out", Bytes{1});
    ASSERT_TRUE(sealed.write_to(destination.get()).has_value());
    Bytes expected{1};
    expected.insert(expected.end(), bytes.begin(), bytes.end());
    EXPECT_EQ(read_file(destination.get()), expected) << "appended, " << size;
    const auto view = sealed.view();
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(Bytes(view->bytes().begin(), view->bytes().end()), bytes) << size;
    const auto copy = sealed;
    EXPECT_EQ(testing::contents(copy), bytes) << "a copy shares the file, " << size;
  }
}

TEST(SealedBytes, AdoptsOnlyMemoryFilesSealedAgainstEveryChange) {
  testing::TemporaryFolder folder;
  EXPECT_FALSE(SealedBytes::adopt(UniqueFd(-1)));
  EXPECT_FALSE(SealedBytes::adopt(file_with(folder.path() / "plain", Bytes{1})));
  // Each set lacks at least one of the write, shrink and grow seals, so none rules out every
  // change.
  for (const int seals :
       {0, F_SEAL_WRITE | F_SEAL_SHRINK, F_SEAL_WRITE | F_SEAL_GROW, F_SEAL_SHRINK | F_SEAL_GROW}) {
    UniqueFd file(::memfd_create("test", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    // The bytes go in before the seals, as a file sealed against writing would refuse them.
    ASSERT_EQ(::write(file.get(), "ab", 2), 2);
    if (seals != 0) ASSERT_EQ(::fcntl(file.get(), F_ADD_SEALS, seals), 0);
    EXPECT_FALSE(SealedBytes::adopt(std::move(file))) << seals;
  }
}

}  // namespace
}  // namespace vemra::shell
