#include "host/shell/byte_uploads.h"

#include <gtest/gtest.h>

#include "host/shell/bridge_call.h"

namespace vemra::shell {
namespace {

using Bytes = ByteUploads::Bytes;

// Names "u1", "u2", ... so a test can tell them apart.
ByteUploads make_uploads(std::size_t limit = 10, std::size_t most_kept = 4) {
  auto counter = std::make_shared<int>(0);
  return ByteUploads(limit, most_kept, [counter] {
    return std::optional<std::string>("u" + std::to_string(++*counter));
  });
}

// A body of these bytes, as the request would give it: at most `most` of them.
ByteUploads::BodyReader body(Bytes bytes, std::size_t* asked = nullptr) {
  return [bytes, asked](std::size_t most) -> std::expected<Bytes, std::string> {
    if (asked) *asked = most;
    return Bytes(bytes.begin(),
                 bytes.begin() + static_cast<std::ptrdiff_t>(std::min(most, bytes.size())));
  };
}

TEST(ByteUploads, PostedBytesReachTheCallOnce) {
  auto uploads = make_uploads();
  const auto name = uploads.reserve(3);
  ASSERT_TRUE(name.has_value());
  std::size_t asked = 0;
  ASSERT_TRUE(uploads.receive(*name, body({7, 8, 9}, &asked)).has_value());
  EXPECT_EQ(asked, 4u) << "one byte beyond the reserved length is read, to see an overlong body";
  EXPECT_EQ(uploads.take(*name), (Bytes{7, 8, 9}));
  EXPECT_EQ(uploads.take(*name), std::unexpected(std::string(kMalformedBytes)));
}

TEST(ByteUploads, ANameIsSpentByItsFirstPost) {
  auto uploads = make_uploads();
  const auto name = *uploads.reserve(2);
  ASSERT_TRUE(uploads.receive(name, body({1, 2})).has_value());
  EXPECT_FALSE(uploads.receive(name, body({3, 4})).has_value()) << "a second post to the same name";
  EXPECT_EQ(uploads.take(name), (Bytes{1, 2})) << "the first post's bytes stay";

  const auto failed = *uploads.reserve(2);
  const auto refusing = [](std::size_t) -> std::expected<Bytes, std::string> {
    return std::unexpected("read failed");
  };
  EXPECT_EQ(uploads.receive(failed, refusing), std::unexpected(std::string("read failed")));
  EXPECT_FALSE(uploads.receive(failed, body({1, 2})).has_value()) << "a retry after a failed read";
  EXPECT_FALSE(uploads.take(failed).has_value());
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
    EXPECT_EQ(uploads.receive(*name, body(c.posted)), std::unexpected(std::string(kMalformedBytes)))
        << c.what;
    EXPECT_FALSE(uploads.take(*name).has_value()) << c.what;
  }
}

TEST(ByteUploads, UnreservedOrUnpostedNamesGiveNothing) {
  auto uploads = make_uploads();
  EXPECT_FALSE(uploads.receive("made-up", body({1})).has_value());
  const auto name = *uploads.reserve(1);
  EXPECT_FALSE(uploads.take(name).has_value()) << "taken before the bytes came";
  EXPECT_TRUE(uploads.receive(name, body({1})).has_value()) << "a premature take spends nothing";
}

TEST(ByteUploads, AbandonedUploadsAreDroppedOldestFirst) {
  auto uploads = make_uploads(10, 2);
  const auto posted = *uploads.reserve(1);
  ASSERT_TRUE(uploads.receive(posted, body({5})).has_value());
  const auto second = *uploads.reserve(1);
  const auto third = *uploads.reserve(1);
  EXPECT_FALSE(uploads.take(posted).has_value()) << "the oldest, never taken, made room";
  EXPECT_TRUE(uploads.receive(second, body({1})).has_value());
  EXPECT_TRUE(uploads.receive(third, body({1})).has_value());
}

TEST(ByteUploads, NoNameWithoutRandomness) {
  ByteUploads uploads(10, 4, [] { return std::optional<std::string>(); });
  EXPECT_EQ(uploads.reserve(1), std::unexpected(std::string(kNoRandomness)));
}

}  // namespace
}  // namespace vemra::shell
