/*
 * Checks that unpacking an archive entry is charged by the bytes that really come out, not by the
 * size the entry declares. The archives are made in memory, opened, and streamed through drain,
 * which counts what reaches the callback. One InflateBudget is passed from call to call, so what
 * one entry uses is gone for the next.
 */
#include "formats/zip_archive.h"

#include <gtest/gtest.h>

#include "tests/cpp/failure_text.h"

#include "test_archives.h"

namespace vemra::formats {
namespace {

using testing_support::failure_text;

// Adds to `received` and never resets it, so the count runs on over several entries.
std::expected<void, std::string> drain(const ZipArchive& archive, std::uint64_t index,
                                       InflateBudget& budget, std::uint64_t& received) {
  return archive.stream_entry(index, budget,
                              [&](std::string_view chunk) -> std::expected<void, std::string> {
                                received += chunk.size();
                                return {};
                              });
}

TEST(ZipArchive, ChargesInflatedBytesAgainstTheBudgetWhateverTheEntryDeclares) {
  auto bytes = testing::make_zip({{"big.xml", std::string(4u << 20, ' ')}});
  // The entry declares 100 bytes but holds 4 MiB, against a budget of 1 MiB.
  testing::forge_declared_size(bytes, "big.xml", 100);
  auto archive = ZipArchive::open(bytes);
  ASSERT_TRUE(archive.has_value()) << archive.error();
  ASSERT_EQ(archive.value().declared_size(0).value(), 100u);

  InflateBudget budget(1u << 20);
  std::uint64_t received = 0;
  const std::expected<void, std::string> failed = drain(archive.value(), 0, budget, received);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error(), kExpandedTooLargeMessage);
  EXPECT_LE(received, 1u << 20);
}

TEST(ZipArchive, SharesOneBudgetAcrossEntries) {
  const auto bytes =
      testing::make_zip({{"a", std::string(600, 'a')}, {"b", std::string(600, 'b')}});
  auto archive = ZipArchive::open(bytes);
  ASSERT_TRUE(archive.has_value());
  InflateBudget budget(1000);
  std::uint64_t received = 0;
  EXPECT_EQ(failure_text(drain(archive.value(), 0, budget, received)), "");
  EXPECT_EQ(failure_text(drain(archive.value(), 1, budget, received)), kExpandedTooLargeMessage);
  // The first entry leaves 400 of the 1000 bytes, too few for the second one's 600. The count
  // stays at 600, so no chunk of the second entry reached the callback before the refusal.
  EXPECT_EQ(received, 600u);
}

}  // namespace
}  // namespace vemra::formats
