#include "host/shell/byte_uploads.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/shell/bridge_call.h"

namespace vemra::shell {
namespace {

using Bytes = ByteUploads::Bytes;
const std::unexpected<std::string> kRefused{std::string(kMalformedBytes)};

// Names "u1", "u2", ... so a test can tell them apart.
ByteUploads make_uploads(std::size_t limit = 10, std::size_t most_kept = 4) {
  auto counter = std::make_shared<int>(0);
  return ByteUploads(limit, most_kept, [counter] {
    return std::optional<std::string>("u" + std::to_string(++*counter));
  });
}

// One post to the name, as the shell handles it: claimed, then its body kept.
std::expected<void, std::string> post(ByteUploads& uploads, const std::string& name, Bytes body) {
  auto claim = uploads.claim(name);
  if (!claim) return std::unexpected(claim.error());
  return uploads.store(std::move(*claim), std::move(body));
}

TEST(ByteUploads, PostedBytesReachTheCallOnce) {
  auto uploads = make_uploads();
  const auto name = uploads.reserve(3);
  ASSERT_TRUE(name.has_value());
  const auto claim = uploads.claim(*name);
  ASSERT_TRUE(claim.has_value());
  EXPECT_EQ(claim->length, 3u);
  ASSERT_TRUE(uploads.store(*claim, {7, 8, 9}).has_value());
  EXPECT_EQ(uploads.take(*name), (Bytes{7, 8, 9}));
  EXPECT_EQ(uploads.take(*name), kRefused);
}

TEST(ByteUploads, ANameIsSpentByItsFirstPost) {
  auto uploads = make_uploads();
  const auto name = *uploads.reserve(2);
  ASSERT_TRUE(post(uploads, name, {1, 2}).has_value());
  EXPECT_EQ(post(uploads, name, {3, 4}), kRefused) << "a second post to the same name";
  EXPECT_EQ(uploads.take(name), (Bytes{1, 2})) << "the first post's bytes stay";

  // A post whose body could not be read is never stored, and its name stays spent.
  const auto failed = *uploads.reserve(2);
  ASSERT_TRUE(uploads.claim(failed).has_value());
  EXPECT_EQ(post(uploads, failed, {1, 2}), kRefused) << "a retry after a failed read";
  EXPECT_EQ(uploads.take(failed), kRefused);
}

TEST(ByteUploads, RefusedUploads) {
  struct Case {
    const char* what;
    double reserved;
    Bytes posted;
    const char* reserve_refusal;  // null: the reservation is granted
  };
  const Case cases[] = {
      {"longer than reserved", 2, {1, 2, 3}, nullptr},
      {"shorter than reserved", 3, {1, 2}, nullptr},
      {"over the size limit", 11, {}, kMessageTooLarge},
      {"a negative length", -1, {}, kMalformedBytes},
      {"a fractional length", 1.5, {}, kMalformedBytes},
  };
  for (const auto& c : cases) {
    auto uploads = make_uploads();
    const auto name = uploads.reserve(c.reserved);
    if (c.reserve_refusal) {
      EXPECT_EQ(name, std::unexpected(std::string(c.reserve_refusal))) << c.what;
      continue;
    }
    ASSERT_TRUE(name.has_value()) << c.what;
    EXPECT_EQ(post(uploads, *name, c.posted), kRefused) << c.what;
    EXPECT_EQ(uploads.take(*name), kRefused) << c.what;
  }
  EXPECT_TRUE(make_uploads().reserve(10).has_value()) << "exactly the limit";
}

TEST(ByteUploads, UnreservedOrUnpostedNamesGiveNothing) {
  auto uploads = make_uploads();
  EXPECT_EQ(uploads.claim("made-up"), std::unexpected(std::string(kMalformedBytes)));
  const auto name = *uploads.reserve(1);
  EXPECT_EQ(uploads.take(name), kRefused) << "taken before the bytes came";
  EXPECT_TRUE(post(uploads, name, {1}).has_value()) << "a premature take spends nothing";
}

TEST(ByteUploads, AbandonedUploadsAreDroppedOldestFirst) {
  auto uploads = make_uploads(10, 2);
  const auto posted = *uploads.reserve(1);
  ASSERT_TRUE(post(uploads, posted, {5}).has_value());
  const auto second = *uploads.reserve(1);
  const auto third = *uploads.reserve(1);
  EXPECT_EQ(uploads.take(posted), kRefused) << "the oldest, never taken, made room";
  EXPECT_TRUE(post(uploads, second, {1}).has_value());
  EXPECT_TRUE(post(uploads, third, {1}).has_value());
}

TEST(ByteUploads, NoNameWithoutRandomness) {
  ByteUploads uploads(10, 4, [] { return std::optional<std::string>(); });
  EXPECT_EQ(uploads.reserve(1), std::unexpected(std::string(kNoRandomness)));
}

}  // namespace
}  // namespace vemra::shell
