/*
 * Exercises the store through which a page and the host exchange raw bytes as sealed memory files.
 * An upload or a reply is put in under a freshly generated name and can be taken out once by that
 * name. Uploads must be sealed against writing, shrinking and growing, and must match their
 * declared length and the size limit. Replies and uploads are kept in separate groups, each with a
 * bounded count, and clear() empties both. Small limits, 10 bytes and 4 entries by default, keep
 * the edge cases short.
 */
#include "host/shell/page_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "host/shell/bridge_call.h"
#include "host/shell/memory_file.h"
#include "sealed_test_bytes.h"

namespace vemra::shell {
namespace {

using Bytes = std::vector<std::uint8_t>;
const std::unexpected<std::string> kRefused{std::string(kMalformedBytes)};

// Names "n1", "n2", ... so a test can tell them apart.
PageBytes make_page_bytes(std::size_t limit = 10, std::size_t most_kept = 4) {
  // The counter lives behind a shared pointer so that copies of the callback go on counting
  // together instead of repeating names.
  auto counter = std::make_shared<int>(0);
  return PageBytes(limit, most_kept, [counter] {
    return std::optional<std::string>("n" + std::to_string(++*counter));
  });
}

// A memory file holding the bytes with the given seals, as a page might send.
UniqueFd memory_file(const Bytes& bytes, int seals) {
  // Without MFD_ALLOW_SEALING the kernel refuses any later seal on the file.
  UniqueFd file(::memfd_create("test", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  EXPECT_TRUE(file.valid());
  EXPECT_EQ(::write(file.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  // Seals come after the write, because F_SEAL_WRITE would make the write itself fail. With seals
  // at 0 the file stays fully changeable.
  if (seals != 0) {
    EXPECT_EQ(::fcntl(file.get(), F_ADD_SEALS, seals), 0);
  }
  return file;
}

constexpr int kAllSeals = F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW;

TEST(PageBytes, SentBytesReachTheCallOnce) {
  auto page = make_page_bytes();
  // An ordinary size, no bytes at all, and exactly the limit of 10 bytes. An empty upload still
  // gets a name and can be taken once.
  for (const Bytes& sent : {Bytes{7, 8, 9}, Bytes{}, Bytes(10, 255)}) {
    auto file = sealed_memory_file(sent);
    ASSERT_TRUE(file.has_value());
    const auto name = page.receive_upload(std::move(*file), sent.size());
    ASSERT_TRUE(name.has_value()) << sent.size();
    const auto taken = page.take_upload(*name);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(testing::contents(*taken), sent);
    EXPECT_EQ(::write(taken->fd(), "x", 1), -1) << "the page cannot change what the host keeps";
    EXPECT_FALSE(page.take_upload(*name).has_value()) << "taken twice";
  }
}

TEST(PageBytes, RefusedUploads) {
  struct Case {
    const char* what;
    Bytes bytes;
    int seals;
    std::uint64_t length;  // as the message declares it
    const char* refusal;
  };
  // The first six cases fail on the seals or on the declared length, the last two on size. In the
  // last one the file holds a single byte, so the declared length alone is enough for a refusal; 1
  // << 63 also lies just beyond the signed 64-bit range.
  const Case cases[] = {
      {"not sealed", {1, 2}, 0, 2, kMalformedBytes},
      {"still writable", {1, 2}, F_SEAL_SHRINK | F_SEAL_GROW, 2, kMalformedBytes},
      {"may still shrink", {1, 2}, F_SEAL_WRITE | F_SEAL_GROW, 2, kMalformedBytes},
      {"may still grow", {1, 2}, F_SEAL_WRITE | F_SEAL_SHRINK, 2, kMalformedBytes},
      {"longer than declared", {1, 2, 3}, kAllSeals, 2, kMalformedBytes},
      {"shorter than declared", {1}, kAllSeals, 2, kMalformedBytes},
      {"over the size limit", Bytes(11, 0), kAllSeals, 11, kMessageTooLarge},
      {"declared over the limit", {1}, kAllSeals, std::uint64_t{1} << 63, kMessageTooLarge},
  };
  for (const auto& c : cases) {
    // A new store for each case keeps one outcome from affecting the next.
    auto page = make_page_bytes();
    EXPECT_EQ(page.receive_upload(memory_file(c.bytes, c.seals), c.length),
              std::unexpected(std::string(c.refusal)))
        << c.what;
  }
  auto page = make_page_bytes();
  EXPECT_TRUE(page.receive_upload(memory_file(Bytes(10, 1), kAllSeals), 10).has_value())
      << "exactly the limit";
}

TEST(PageBytes, OnlySealedMemoryFilesAreRead) {
  auto page = make_page_bytes();
  EXPECT_EQ(page.receive_upload(UniqueFd(-1), 0), kRefused) << "no file";
  std::unique_ptr<std::FILE, decltype(&std::fclose)> plain(std::tmpfile(), &std::fclose);
  ASSERT_TRUE(plain);
  // The descriptor is duplicated because fclose closes the original, and UniqueFd needs one of its
  // own to close.
  EXPECT_EQ(page.receive_upload(UniqueFd(::dup(::fileno(plain.get()))), 0), kRefused)
      << "an ordinary file";
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // The writing end stays open during the call. Reading from this empty pipe would therefore wait
  // for data instead of reaching the end of the file, so the refusal has to come without a
  // blocking read.
  UniqueFd reading(ends[0]), writing(ends[1]);
  EXPECT_EQ(page.receive_upload(std::move(reading), 0), kRefused) << "a pipe";
}

TEST(PageBytes, AReplyIsHandedOutOnceInASealedFile) {
  auto page = make_page_bytes();
  const auto name = page.keep_reply(testing::sealed(Bytes{4, 5, 6}));
  ASSERT_TRUE(name.has_value());
  // Asking for an unknown name must not use up the reply that is waiting; the next call still gets
  // it.
  EXPECT_FALSE(page.hand_out_reply("made-up").has_value());
  const auto file = page.hand_out_reply(*name);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(testing::contents(*file), (Bytes{4, 5, 6}));
  EXPECT_EQ(sealed_memory_file_length(file->fd()), 3u) << "sealed against every change";
  EXPECT_EQ(::write(file->fd(), "x", 1), -1) << "the page cannot change the host's bytes";
  EXPECT_EQ(page.hand_out_reply(*name).error(), kMalformedBytes) << "fetched twice";
  EXPECT_EQ(page.take_upload(*name).error(), kMalformedBytes) << "a reply's name is no upload's";
}

TEST(PageBytes, UnfetchedBytesAreDroppedOldestFirst) {
  // Room for two of each kind. The third reply pushes out the first, while the upload made in
  // between takes no place among the replies.
  auto page = make_page_bytes(10, 2);
  const auto first = *page.keep_reply(testing::sealed(Bytes{1}));
  const auto second = *page.keep_reply(testing::sealed(Bytes{2}));
  const auto upload = *page.receive_upload(memory_file({3}, kAllSeals), 1);
  const auto third = *page.keep_reply(testing::sealed(Bytes{4}));
  EXPECT_FALSE(page.hand_out_reply(first).has_value()) << "the oldest reply made room";
  EXPECT_TRUE(page.hand_out_reply(second).has_value());
  EXPECT_TRUE(page.hand_out_reply(third).has_value());
  const auto kept = page.take_upload(upload);
  ASSERT_TRUE(kept.has_value()) << "replies and uploads are bounded apart";
  EXPECT_EQ(testing::contents(*kept), Bytes{3});
}

TEST(PageBytes, ClearForgetsRepliesAndUploads) {
  auto page = make_page_bytes();
  const auto reply = *page.keep_reply(testing::sealed(Bytes{1}));
  const auto upload = *page.receive_upload(memory_file({2}, kAllSeals), 1);
  page.clear();
  EXPECT_FALSE(page.hand_out_reply(reply).has_value());
  EXPECT_FALSE(page.take_upload(upload).has_value());
  const auto after = page.keep_reply(testing::sealed(Bytes{3}));
  EXPECT_TRUE(after && page.hand_out_reply(*after)) << "usable after";
}

TEST(PageBytes, NoNameWithoutRandomness) {
  // This name source fails every time. Both directions need a name, so both must report the
  // failure rather than keep bytes that could not be asked for.
  PageBytes page(10, 4, [] { return std::optional<std::string>(); });
  const std::unexpected<std::string> no_randomness{std::string(kNoRandomness)};
  EXPECT_EQ(page.keep_reply(testing::sealed(Bytes{1})), no_randomness);
  EXPECT_EQ(page.receive_upload(memory_file({1}, kAllSeals), 1), no_randomness);
}

}  // namespace
}  // namespace vemra::shell
