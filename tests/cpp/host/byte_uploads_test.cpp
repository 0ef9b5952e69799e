/*
 * Walks ByteUploads through its steps: reserve a length and get a name, claim the name to get a
 * buffer, store the buffer with the count of bytes read into it, and take the whole once it is
 * complete. Claim and store may repeat until the reserved length is reached. The tests then leave
 * this order or the limits, and mostly expect the same refusal, whichever rule was broken.
 */
#include "host/shell/byte_uploads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "host/shell/bridge_call.h"

namespace vemra::shell {
namespace {

using Bytes = ByteUploads::Bytes;
// The answer shared by claim, store and take when a name is unknown, spent, busy or not yet
// complete.
const std::unexpected<std::string> kRefused{std::string(kMalformedBytes)};

// Names "u1", "u2", ... so a test can tell them apart.
ByteUploads make_uploads(std::size_t limit = 10, std::size_t most_kept = 4) {
  // Held by a shared pointer so that copies of the callback go on with one count and no name is
  // given twice.
  auto counter = std::make_shared<int>(0);
  return ByteUploads(limit, most_kept, [counter] {
    return std::optional<std::string>("u" + std::to_string(++*counter));
  });
}

// One post to the name, as the shell handles it: claimed, its body read into
// the claim's room (what does not fit is not read), then kept.
std::expected<void, std::string> post(ByteUploads& uploads, const std::string& name, Bytes body) {
  auto claim = uploads.claim(name);
  if (!claim) return std::unexpected(claim.error());
  // The room left is the buffer less what earlier posts filled. With 4 bytes reserved the buffer
  // has 5; after three have come, a post of {4, 5} fills the remaining 2, and the total of 5 tells
  // store that the post was too long.
  const auto filled = std::min(body.size(), claim->bytes.size() - claim->received);
  std::copy_n(body.begin(), filled, claim->bytes.begin() + static_cast<std::ptrdiff_t>(claim->received));
  return uploads.store(std::move(*claim), filled);
}

TEST(ByteUploads, PostedBytesReachTheCallOnce) {
  auto uploads = make_uploads();
  const auto name = uploads.reserve(3);
  ASSERT_TRUE(name.has_value());
  auto claim = uploads.claim(*name);
  ASSERT_TRUE(claim.has_value());
  EXPECT_EQ(claim->length, 3u);
  EXPECT_EQ(claim->received, 0u);
  // The spare byte is how an overlong post is noticed: filling it proves there was more than the
  // reserved length, without reading the rest.
  EXPECT_EQ(claim->bytes.size(), 4u) << "room for one byte too many";
  std::copy_n(Bytes{7, 8, 9}.begin(), 3, claim->bytes.begin());
  ASSERT_TRUE(uploads.store(std::move(*claim), 3).has_value());
  EXPECT_EQ(uploads.take(*name), (Bytes{7, 8, 9}));
  EXPECT_EQ(uploads.take(*name), kRefused);
}

TEST(ByteUploads, PiecesPostedInOrderArriveAsOne) {
  auto uploads = make_uploads(10);
  const auto name = *uploads.reserve(7);
  // The empty piece in the middle is accepted and changes nothing; the upload is complete when the
  // seventh byte arrives.
  for (const Bytes& piece : {Bytes{1, 2, 3}, Bytes{}, Bytes{4, 5}, Bytes{6, 7}}) {
    EXPECT_EQ(uploads.take(name), kRefused) << "taken before every piece came";
    ASSERT_TRUE(post(uploads, name, piece).has_value());
  }
  EXPECT_EQ(uploads.take(name), (Bytes{1, 2, 3, 4, 5, 6, 7}));

  // A piece going past the end drops what came before it.
  const auto overrun = *uploads.reserve(4);
  ASSERT_TRUE(post(uploads, overrun, {1, 2, 3}).has_value());
  EXPECT_EQ(post(uploads, overrun, {4, 5}), kRefused);
  EXPECT_EQ(post(uploads, overrun, {4}), kRefused) << "the name is spent";
  EXPECT_EQ(uploads.take(overrun), kRefused);

  // While one piece is read, the name takes no other.
  const auto busy = *uploads.reserve(2);
  // Holding the claim stands for a body still being read. The post below is refused, but it does
  // not spoil the claim already given out.
  auto reading = uploads.claim(busy);
  ASSERT_TRUE(reading.has_value());
  EXPECT_EQ(post(uploads, busy, {1, 2}), kRefused);
  reading->bytes[0] = 9;
  // One of the two bytes has come, so storing the claim opens the name for the next piece.
  ASSERT_TRUE(uploads.store(std::move(*reading), 1).has_value());
  ASSERT_TRUE(post(uploads, busy, {8}).has_value());
  EXPECT_EQ(uploads.take(busy), (Bytes{9, 8}));
}

TEST(ByteUploads, ANameIsSpentOnceItsBytesHaveCome) {
  auto uploads = make_uploads();
  const auto name = *uploads.reserve(2);
  ASSERT_TRUE(post(uploads, name, {1, 2}).has_value());
  EXPECT_EQ(post(uploads, name, {3, 4}), kRefused) << "a second post to the same name";
  EXPECT_EQ(uploads.take(name), (Bytes{1, 2})) << "the first post's bytes stay";

  // A post whose body could not be read is never stored, and its name stays spent.
  const auto failed = *uploads.reserve(2);
  // The claim is dropped at the end of this statement without being stored. The name does not
  // become free again by that.
  ASSERT_TRUE(uploads.claim(failed).has_value());
  EXPECT_EQ(post(uploads, failed, {1, 2}), kRefused) << "a retry after a failed read";
  EXPECT_EQ(uploads.take(failed), kRefused);

  // No bytes reserved: the one empty post completes the upload.
  const auto empty = *uploads.reserve(0);
  // A length of zero is not complete from the start: the upload still waits for its post, so an
  // empty body can be told from one that never came.
  EXPECT_EQ(uploads.take(empty), kRefused) << "nothing posted yet";
  ASSERT_TRUE(post(uploads, empty, {}).has_value());
  EXPECT_EQ(post(uploads, empty, {}), kRefused);
  EXPECT_EQ(uploads.take(empty), Bytes{});
}

TEST(ByteUploads, RefusedUploads) {
  struct Case {
    const char* what;
    // A double, so that negative and fractional lengths can be tried as well.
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
      // Without a name there is nothing to post or take.
      continue;
    }
    ASSERT_TRUE(name.has_value()) << c.what;
    // Too long is refused at once; too short waits for pieces that never come.
    EXPECT_EQ(post(uploads, *name, c.posted).has_value(), c.posted.size() < c.reserved) << c.what;
    // Neither case leaves bytes to take: three bytes for two reserved are refused and dropped, and
    // two bytes for three stay incomplete.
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
  // Room for two names. The third reservation pushes out the first although its bytes are
  // complete, so a name has to be taken before too many newer ones are reserved.
  auto uploads = make_uploads(10, 2);
  const auto posted = *uploads.reserve(1);
  ASSERT_TRUE(post(uploads, posted, {5}).has_value());
  const auto second = *uploads.reserve(1);
  const auto third = *uploads.reserve(1);
  EXPECT_EQ(uploads.take(posted), kRefused) << "the oldest, never taken, made room";
  EXPECT_TRUE(post(uploads, second, {1}).has_value());
  EXPECT_TRUE(post(uploads, third, {1}).has_value());
}

TEST(ByteUploads, ClearForgetsReservationsAndBodies) {
  auto uploads = make_uploads();
  const auto posted = *uploads.reserve(1);
  ASSERT_TRUE(post(uploads, posted, {5}).has_value());
  const auto reserved = *uploads.reserve(1);
  // Names given out before this are unknown afterwards, whether their bytes had come or not.
  uploads.clear();
  EXPECT_EQ(uploads.take(posted), kRefused) << "a body not yet taken";
  EXPECT_EQ(post(uploads, reserved, {1}), kRefused) << "a reservation not yet posted";
}

TEST(ByteUploads, NoNameWithoutRandomness) {
  // The callback yields no name, and reserve reports that with a text of its own instead of
  // granting an upload.
  ByteUploads uploads(10, 4, [] { return std::optional<std::string>(); });
  EXPECT_EQ(uploads.reserve(1), std::unexpected(std::string(kNoRandomness)));
}

}  // namespace
}  // namespace vemra::shell
