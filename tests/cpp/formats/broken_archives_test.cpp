// Archives broken the ways files are found broken: whatever the ZIP reader
// trips over, the open says the file is damaged or not a workbook, never the
// reader's own words ("No such file", "Zip archive inconsistent").
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "formats/archive_validation.h"
#include "formats/workbook_import.h"
#include "formats/zip_archive.h"
#include "test_archives.h"

namespace vemra::formats {
namespace {

using testing::Bytes;

// Builds a fresh one-sheet workbook with 1 in A1, so damage done for one case never reaches
// another. Passing false stores the entries uncompressed.
Bytes book(bool compress = true) {
  const testing::XlsxParts parts{
      .sheets = {{"One", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"}}};
  return testing::make_zip(testing::xlsx_entries(parts), compress);
}

// Offsets of every local header and central directory record of `name`.
void each_header_of(Bytes& bytes, const std::string& name,
                    const std::function<void(std::size_t at, bool central)>& change) {
  // The bound covers the 46 fixed bytes of a central record, the longer of the two headers, so the
  // fixed fields read below stay in range. Adding to the offset, not subtracting from the size,
  // keeps empty input from wrapping around.
  for (std::size_t at = 0; at + 46 < bytes.size(); ++at) {
    const auto signature = testing::read_u32(bytes, at);
    const bool local = signature == 0x04034b50;
    const bool central = signature == 0x02014b50;
    if (!local && !central) continue;
    const std::size_t name_at = at + (local ? 30 : 46);
    const auto length = testing::read_u16(bytes, at + (local ? 26 : 28));
    // The length may come from bytes that only resemble a header, so it is checked before the name
    // is copied.
    if (name_at + length <= bytes.size() &&
        std::string(bytes.begin() + name_at, bytes.begin() + name_at + length) == name) {
      // The scan goes on over the same buffer, so a callback may overwrite fields but must not
      // insert or remove bytes.
      change(at, central);
    }
  }
}

void set_u16(Bytes& bytes, std::size_t at, std::uint16_t value) {
  // ZIP fields are little-endian: 77 is written as 4D 00.
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

struct Broken {
  const char* name;
  std::function<Bytes()> make;
  bool refused_before_reading;  // by the archive check; else only once entries are read
};

// The outer lambdas run after this function returns, so they capture the entry names by value.
std::vector<Broken> broken_archives() {
  const std::string workbook = "xl/workbook.xml";
  const std::string first = "[Content_Types].xml";
  return {
      {"empty", [] { return Bytes{}; }, true},
      {"not an archive", [] { return Bytes{'P', 'K', 'n', 'o', 't', ' ', 'z', 'i', 'p'}; }, true},
      {"cut in half",
       [] {
         auto bytes = book();
         // The end record sits at the tail, so the cut takes away what leads a reader to the
         // directory.
         bytes.resize(bytes.size() / 2);
         return bytes;
       },
       true},
      {"an entry declaring 4 GiB without its large-size record",
       [=] {
         auto bytes = book();
         testing::forge_declared_size(bytes, first, 0xFFFFFFFFu);
         return bytes;
       },
       true},
      {"a stored entry declaring more than it holds",
       [=] {
         auto bytes = book(false);
         each_header_of(bytes, workbook, [&](std::size_t at, bool central) {
           // This is the uncompressed size. The compressed size stays as it was, so the two differ
           // by 10, which a stored entry cannot have.
           const std::size_t size = at + (central ? 24 : 22);
           testing::write_u32(bytes, size, testing::read_u32(bytes, size) + 10);
         });
         return bytes;
       },
       false},
      {"a directory said to start elsewhere",
       [] {
         auto bytes = book();
         // Without an archive comment, the end record is exactly the last 22 bytes; its field at
         // 16 holds the directory's offset.
         const std::size_t end_record = bytes.size() - 22;
         testing::write_u32(bytes, end_record + 16, testing::read_u32(bytes, end_record + 16) - 7);
         return bytes;
       },
       true},
      {"an entry said to start past the end",
       [=] {
         auto bytes = book();
         each_header_of(bytes, workbook, [&](std::size_t at, bool central) {
           // Only the central record holds the local header's offset. The value stays below
           // 0xFFFFFFFF, which would point to a ZIP64 field instead.
           if (central) testing::write_u32(bytes, at + 42, 0xFFFFFFF0u);
         });
         return bytes;
       },
       true},
      {"an entry locked with a password",
       [=] {
         auto bytes = book();
         each_header_of(bytes, workbook, [&](std::size_t at, bool central) {
           const std::size_t flags = at + (central ? 8 : 6);
           // Bit 0 marks encryption; the other flags are kept.
           set_u16(bytes, flags, testing::read_u16(bytes, flags) | 1);
         });
         return bytes;
       },
       true},
      {"an unknown compression method",
       [=] {
         auto bytes = book();
         each_header_of(bytes, workbook, [&](std::size_t at, bool central) {
           set_u16(bytes, at + (central ? 10 : 8), 77);
         });
         return bytes;
       },
       true},
      {"a changed byte inside compressed data",
       [=] {
         auto bytes = book();
         each_header_of(bytes, workbook, [&](std::size_t at, bool central) {
           if (central) return;
           // Data follows the 30 fixed bytes, the name and the extra field: with a 15-byte name
           // and no extra field, it starts at 45.
           const std::size_t data =
               at + 30 + testing::read_u16(bytes, at + 26) + testing::read_u16(bytes, at + 28);
           // XOR with a nonzero mask is sure to change the byte, and the headers stay intact.
           bytes[data + 8] ^= 0x55;
         });
         return bytes;
       },
       false},
  };
}

TEST(BrokenArchives, EveryReaderFailureSaysTheFileIsDamagedOrNotAWorkbook) {
  for (const auto& item : broken_archives()) {
    SCOPED_TRACE(item.name);
    const auto bytes = item.make();
    const auto imported = import_workbook(bytes, "xlsx", "Book");
    // Stops the whole test if a case imports, since error() needs a failed result.
    ASSERT_FALSE(imported.has_value());
    EXPECT_EQ(imported.error(), kDamagedArchiveMessage);
    if (item.refused_before_reading) {
      for (const char* format : {"xlsx", "ods", "vtaly"}) {
        const auto checked = validate_archive(bytes, format);
        ASSERT_FALSE(checked.has_value()) << format;
        EXPECT_EQ(checked.error(), kDamagedArchiveMessage) << format;
      }
    }
  }
}

}  // namespace
}  // namespace vemra::formats
