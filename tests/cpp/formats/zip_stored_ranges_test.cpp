/*
 * Lays out ZIP archives byte by byte and checks which data ranges zip_stored_ranges finds in them.
 * The builder writes local headers with data, then the directory, then the end record, and
 * remembers where each part landed. The tests compare the answer with those remembered ranges, or
 * first overwrite bytes at the remembered positions to see what is left out. One test takes its
 * archives from libzip instead, so the hand-made layout is not the sole judge. The last one swaps
 * in a directory whose records point at the same data many times.
 */
#include "formats/zip_stored_ranges.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <zip.h>

#include "formats/zip_archive.h"
#include "test_archives.h"

namespace vemra::formats {
namespace {

using testing::Bytes;

// Appends the low byte first, as ZIP stores its numbers. Higher bits are dropped without notice,
// so a length or count passed here must stay below 65,536.
void put_u16(Bytes& bytes, std::size_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}
// The low half goes first, so 0x04034b50 lands as the bytes 50 4b 03 04, which read as "PK"
// followed by 3 and 4.
void put_u32(Bytes& bytes, std::uint32_t value) {
  put_u16(bytes, value & 0xFFFF);
  put_u16(bytes, value >> 16);
}
void put_text(Bytes& bytes, const std::string& text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}
// Overwrites in place, so the archive keeps its length and the positions noted by assemble stay
// valid. Both bytes must already exist, as the index is not checked.
void write_u16(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// ZIP keeps an extra field in the local header and another in the directory record. They are
// separate here so that a test can give them different lengths.
struct HandEntry {
  std::string name;
  std::string data;
  std::string local_extra;
  std::string central_extra;
};

// A stored-only archive laid out by hand, with where each part went.
struct HandArchive {
  Bytes bytes;
  // In entry order. Each offset is that of the first data byte, past the local header, name and
  // local extra field.
  std::vector<StoredRange> ranges;
  // Where each local header's signature begins, which is also what the directory record stores.
  std::vector<std::size_t> local_at;
  std::vector<std::size_t> central_at;
  // Where the end record's signature begins: 22 bytes plus the comment's length before the end of
  // the file.
  std::size_t end_at = 0;
};

// The order of the three parts matters: directory records need the local header offsets, and the
// end record needs the directory's start and size. Data sizes and offsets must fit 32 bits, and
// names, extra fields, the comment and the entry count 16 bits.
HandArchive assemble(const std::vector<HandEntry>& entries, const std::string& comment = "") {
  HandArchive archive;
  Bytes& bytes = archive.bytes;
  for (const auto& entry : entries) {
    archive.local_at.push_back(bytes.size());
    put_u32(bytes, 0x04034b50);
    put_u16(bytes, 20);  // version needed
    put_u16(bytes, 0);   // flags
    put_u16(bytes, 0);   // stored
    put_u32(bytes, 0);   // time and date
    put_u32(bytes, 0);   // CRC-32, not read here
    put_u32(bytes, static_cast<std::uint32_t>(entry.data.size()));
    put_u32(bytes, static_cast<std::uint32_t>(entry.data.size()));
    put_u16(bytes, entry.name.size());
    put_u16(bytes, entry.local_extra.size());
    put_text(bytes, entry.name);
    put_text(bytes, entry.local_extra);
    // Noted after the name and local extra field are written, so the offset is that of the data
    // itself. For the first of kEntries it is 30 bytes of fixed header plus 13 of name, so 43,
    // with a size of 7.
    archive.ranges.push_back({bytes.size(), entry.data.size()});
    put_text(bytes, entry.data);
  }
  const std::size_t directory_at = bytes.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    archive.central_at.push_back(bytes.size());
    put_u32(bytes, 0x02014b50);
    put_u16(bytes, 20);  // version made by
    put_u16(bytes, 20);  // version needed
    put_u16(bytes, 0);
    put_u16(bytes, 0);
    put_u32(bytes, 0);
    put_u32(bytes, 0);
    put_u32(bytes, static_cast<std::uint32_t>(entry.data.size()));
    put_u32(bytes, static_cast<std::uint32_t>(entry.data.size()));
    put_u16(bytes, entry.name.size());
    put_u16(bytes, entry.central_extra.size());
    put_u16(bytes, 0);  // comment
    put_u16(bytes, 0);  // disk
    put_u16(bytes, 0);  // internal attributes
    put_u32(bytes, 0);  // external attributes
    // The directory gives the place of the local header, not of the data, so a reader has to go
    // through the local header's own name and extra lengths to reach the data.
    put_u32(bytes, static_cast<std::uint32_t>(archive.local_at[i]));
    put_text(bytes, entry.name);
    put_text(bytes, entry.central_extra);
  }
  archive.end_at = bytes.size();
  put_u32(bytes, 0x06054b50);
  put_u16(bytes, 0);
  put_u16(bytes, 0);
  // The count is stored twice, for this disk and for the whole archive. The damage cases below
  // rely on the two being separate fields.
  put_u16(bytes, entries.size());
  put_u16(bytes, entries.size());
  put_u32(bytes, static_cast<std::uint32_t>(archive.end_at - directory_at));
  put_u32(bytes, static_cast<std::uint32_t>(directory_at));
  put_u16(bytes, comment.size());
  put_text(bytes, comment);
  return archive;
}

// Three entries whose local extra fields differ in length from their central
// ones, as the local header decides where data starts.
const std::vector<HandEntry> kEntries = {
    {"manifest.json", "{\"a\":1}", "", std::string("UT\x05\x00\x01\x00\x00\x00\x00", 9)},
    {"workbook.json", std::string(300, 'w'), "local extra field", ""},
    {"creation-evidence.json", "[]", "", ""},
};

// The range must lie inside the bytes, as the iterators are not checked; callers compare the
// ranges or their number first.
std::string data_at(const Bytes& bytes, const StoredRange& range) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(range.offset),
                     bytes.begin() + static_cast<std::ptrdiff_t>(range.offset + range.size));
}

TEST(ZipStoredRanges, LocatesEachEntrysDataByItsLocalHeader) {
  const auto archive = assemble(kEntries);
  const auto ranges = zip_stored_ranges(archive.bytes);
  // An assertion rather than an expectation, because the loop below indexes the ranges by entry.
  ASSERT_EQ(ranges, archive.ranges);
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    EXPECT_EQ(data_at(archive.bytes, ranges[i]), kEntries[i].data) << kEntries[i].name;
  }
}

// Runs once stored and once compressed. The 70,003-byte entry makes a packed size that differs
// clearly from the plain one when compressed, and the empty entry checks that a range of size zero
// is still listed.
TEST(ZipStoredRanges, MatchesWhatTheArchiveLibraryWroteAndReads) {
  const testing::Entries entries = {
      {"manifest.json", "{}"}, {"workbook.json", std::string(70'000, 'x') + "end"}, {"empty", ""}};
  for (const bool compress : {false, true}) {
    const auto bytes = testing::make_zip(entries, compress);
    const auto ranges = zip_stored_ranges(bytes);
    ASSERT_EQ(ranges.size(), entries.size()) << "compressed " << compress;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller, so libzip reads straight from the bytes. They are
    // declared before the opened archive and therefore outlive it.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    const std::unique_ptr<zip_t, ZipArchiveCloser> opened(
        zip_open_from_source(source, ZIP_RDONLY, &error));
    ASSERT_NE(opened, nullptr);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      zip_stat_t stat;
      ASSERT_EQ(zip_stat_index(opened.get(), i, 0, &stat), 0);
      // Compared with the packed size, since the range covers the bytes as they lie in the file,
      // compressed or not.
      EXPECT_EQ(ranges[i].size, stat.comp_size) << entries[i].first;
      if (!compress) {
        EXPECT_EQ(data_at(bytes, ranges[i]), entries[i].second) << entries[i].first;
      }
      // Each entry's data ends where the next entry's local header starts.
      if (i + 1 < entries.size()) {
        // The last entry is skipped because the directory follows it, which has another signature.
        EXPECT_EQ(testing::read_u32(bytes, ranges[i].offset + ranges[i].size), 0x04034b50u)
            << entries[i].first;
      }
    }
    zip_error_fini(&error);
  }
}

// Damage has two possible outcomes. If the end record or the walk through the directory no longer
// adds up, the answer is empty, as no record's position can be relied on. If just one entry's
// sizes, offset or local header are wrong, that entry is dropped and its neighbours stay.
TEST(ZipStoredRanges, LeavesOutWhatCannotBeReadPlainly) {
  const auto archive = assemble(kEntries);
  // Fields counted from here: disk number at 4, the two entry counts at 8 and 10, directory size
  // at 12 and directory offset at 16.
  const std::size_t end = archive.end_at;
  // Fields counted from a directory record's start: packed size at 20, unpacked size at 24, name
  // length at 28 and local header offset at 42. The second record is the one damaged in most cases
  // because it has a neighbour on either side.
  const std::size_t second = archive.central_at[1];
  const auto all = archive.ranges;
  const std::vector<StoredRange> first_and_last = {all[0], all[2]};
  const struct {
    const char* label;
    std::function<void(Bytes&)> damage;
    std::vector<StoredRange> expected;
  } cases[] = {
      {"unchanged", [](Bytes&) {}, all},
      {"cut before the end record", [&](Bytes& b) { b.resize(end + 10); }, {}},
      {"cut inside the data", [&](Bytes& b) { b.resize(all[1].offset + 5); }, {}},
      {"empty", [](Bytes& b) { b.clear(); }, {}},
      {"end record signature", [&](Bytes& b) { b[end] = 'X'; }, {}},
      {"bytes after the end record", [](Bytes& b) { b.push_back(0); }, {}},
      {"second disk", [&](Bytes& b) { write_u16(b, end + 4, 1); }, {}},
      {"entry counts disagree", [&](Bytes& b) { write_u16(b, end + 8, 2); }, {}},
      {"ZIP64 entry count",
       [&](Bytes& b) { write_u16(b, end + 8, 0xFFFF), write_u16(b, end + 10, 0xFFFF); },
       {}},
      {"ZIP64 directory offset",
       [&](Bytes& b) { testing::write_u32(b, end + 16, 0xFFFFFFFF); },
       {}},
      {"ZIP64 directory size", [&](Bytes& b) { testing::write_u32(b, end + 12, 0xFFFFFFFF); }, {}},
      {"directory past the end record",
       [&](Bytes& b) { testing::write_u32(b, end + 12, 0x7000); },
       {}},
      {"more entries than the directory holds",
       [&](Bytes& b) { write_u16(b, end + 8, 4), write_u16(b, end + 10, 4); },
       {}},
      {"directory record signature", [&](Bytes& b) { b[second] = 'X'; }, {}},
      {"a name running past the directory",
       [&](Bytes& b) { write_u16(b, archive.central_at[2] + 28, 500); },
       {}},
      {"ZIP64 packed size", [&](Bytes& b) { testing::write_u32(b, second + 20, 0xFFFFFFFF); },
       first_and_last},
      {"ZIP64 size", [&](Bytes& b) { testing::write_u32(b, second + 24, 0xFFFFFFFF); },
       first_and_last},
      {"ZIP64 local offset", [&](Bytes& b) { testing::write_u32(b, second + 42, 0xFFFFFFFF); },
       first_and_last},
      {"local offset past the end",
       [&](Bytes& b) { testing::write_u32(b, second + 42, 0x7FFFFFFF); }, first_and_last},
      {"local offset too near the end",
       [&](Bytes& b) {
         // Leaves 10 bytes from that offset to the end, fewer than the 30 a local header needs
         // before its name, so reading it would run past the buffer.
         testing::write_u32(b, second + 42, static_cast<std::uint32_t>(b.size() - 10));
       },
       first_and_last},
      {"local header signature", [&](Bytes& b) { b[archive.local_at[1]] = 'X'; }, first_and_last},
      {"packed size past the end",
       [&](Bytes& b) { testing::write_u32(b, second + 20, static_cast<std::uint32_t>(b.size())); },
       first_and_last},
      {"local extra past the end",
       [&](Bytes& b) { write_u16(b, archive.local_at[1] + 28, 0xFFFF); }, first_and_last},
  };
  for (const auto& c : cases) {
    // Each case damages its own copy, so one case's changes cannot affect the next.
    Bytes bytes = archive.bytes;
    c.damage(bytes);
    EXPECT_EQ(zip_stored_ranges(bytes), c.expected) << c.label;
  }
}

// An end record counts when its comment length reaches exactly to the end of the file. In the
// third case the stray signature is followed by 30 letters, so its length field reads "yy", 0x7979
// or 31,097, while 12 bytes follow the would-be record; it is passed over. The longest comment,
// 65,535 bytes, is the most a 16-bit length can state.
TEST(ZipStoredRanges, FindsTheEndRecordOnlyWhenItsCommentMakesItUnambiguous) {
  // A whole end record inside the comment that also ends at the file's end.
  std::string fake(22, '\0');
  // The other 18 bytes stay zero, including the comment length, so this reads as a complete end
  // record that stops at the last byte. The real record fits as well, and with two candidates
  // nothing is answered.
  fake.replace(0, 4, "PK\x05\x06");
  const struct {
    const char* label;
    HandArchive archive;
    bool found;
  } cases[] = {
      {"plain comment", assemble(kEntries, "a comment"), true},
      {"longest comment", assemble(kEntries, std::string(0xFFFF, 'c')), true},
      {"signature inside the comment",
       assemble(kEntries, "xx" + std::string("PK\x05\x06") + std::string(30, 'y')), true},
      {"second end record in the comment", assemble(kEntries, "ccc" + fake), false},
  };
  for (const auto& c : cases) {
    const auto ranges = zip_stored_ranges(c.archive.bytes);
    EXPECT_EQ(ranges, c.found ? c.archive.ranges : std::vector<StoredRange>{}) << c.label;
  }
}

// The archive's entries followed by a directory of `records`, each naming
// the local header of entry `local` with `packed` bytes of data.
struct Record {
  // A byte offset, not an entry's index. It is written as it stands, so it can also point into the
  // middle of another entry's data.
  std::size_t local;
  std::uint32_t packed;
};
// Keeps the bytes before the first directory record, which are the local headers and data, so the
// offsets in the archive still hold for the result. The archive needs at least one entry, or at(0)
// throws.
Bytes with_directory(const HandArchive& archive, const std::vector<Record>& records) {
  Bytes bytes(archive.bytes.begin(),
              archive.bytes.begin() + static_cast<std::ptrdiff_t>(archive.central_at.at(0)));
  const std::size_t directory_at = bytes.size();
  for (const auto& record : records) {
    put_u32(bytes, 0x02014b50);
    put_u16(bytes, 20);
    put_u16(bytes, 20);
    for (int i = 0; i < 4; ++i) put_u16(bytes, 0);  // flags, method, time, date
    put_u32(bytes, 0);                              // CRC-32
    put_u32(bytes, record.packed);
    put_u32(bytes, 0);                              // declared unpacked size
    put_u16(bytes, 1);                              // name
    for (int i = 0; i < 4; ++i) put_u16(bytes, 0);  // extra, comment, disk, attributes
    put_u32(bytes, 0);
    put_u32(bytes, static_cast<std::uint32_t>(record.local));
    put_text(bytes, "x");
  }
  const std::size_t directory_end = bytes.size();
  put_u32(bytes, 0x06054b50);
  // Both 16-bit disk numbers at once, each zero.
  put_u32(bytes, 0);
  put_u16(bytes, records.size());
  put_u16(bytes, records.size());
  put_u32(bytes, static_cast<std::uint32_t>(directory_end - directory_at));
  put_u32(bytes, static_cast<std::uint32_t>(directory_at));
  put_u16(bytes, 0);
  return bytes;
}

// Every listed range is hashed by the host: however often a directory names
// the same data, the ranges together stay within the archive's size.
TEST(ZipStoredRanges, ListsNoByteTwice) {
  // One mebibyte named 4,000 times would come to 4,194,304,000 bytes of ranges from a file of
  // little more than a megabyte.
  constexpr std::size_t kBlob = 1 << 20;
  constexpr std::uint32_t kRepeats = 4'000;
  // The second entry's data holds a local header of its own, which a third
  // record names: data inside data.
  std::string inner(30, '\0');
  // The zeros after the signature give a name and an extra field of length zero, so this header's
  // data starts 30 bytes in, at the ten bytes "inner data".
  inner.replace(0, 4, "PK\x03\x04");
  const auto archive = assemble(
      {{"blob", std::string(kBlob, 'b')}, {"holder", inner + "inner data"}, {"after", "tail"}});
  const std::uint32_t blob = archive.ranges[0].size;
  const StoredRange holder = archive.ranges[1];
  std::vector<Record> records(kRepeats, Record{archive.local_at[0], blob});
  records.push_back({archive.local_at[1], static_cast<std::uint32_t>(holder.size)});
  // Points at the header inside the holder's data. Its range would start at holder.offset + 30 and
  // lie wholly within the holder's 40 bytes, so it must not be listed.
  records.push_back({holder.offset, 10});
  records.push_back({archive.local_at[2], 4});
  // The same start as the first record with half its size, so comparing ranges for equality would
  // not catch this one; it has to be recognised as an overlap.
  records.push_back({archive.local_at[0], blob / 2});
  const Bytes bytes = with_directory(archive, records);

  const auto ranges = zip_stored_ranges(bytes);
  // The first record to name some data wins, and the repeats are skipped without ending the walk:
  // the holder and the tail come after 4,000 records of the blob and are still found.
  EXPECT_EQ(ranges, (std::vector<StoredRange>{archive.ranges[0], holder, archive.ranges[2]}));
  std::uint64_t listed = 0;
  for (const auto& range : ranges) listed += range.size;
  EXPECT_LE(listed, bytes.size());
}

}  // namespace
}  // namespace vemra::formats
