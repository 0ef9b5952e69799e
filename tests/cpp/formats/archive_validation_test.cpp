/*
 * Builds archives in memory and checks what validate_archive answers for a given format word, with
 * failure_text turning success into an empty string so that both outcomes compare as text. The
 * cases go from well-formed archives through the size, entry-count and expanded-size limits to
 * unknown formats, missing entries and a wrong media type. Apart from errors left to the archive
 * reader, refusals are matched by their exact text, so rewording a message or changing which check
 * answers first fails a test here.
 */
#include "formats/archive_validation.h"

#include <gtest/gtest.h>

#include "tests/cpp/failure_text.h"

#include "test_archives.h"

namespace vemra::formats {
namespace {

using testing_support::failure_text;

using testing::Bytes;
using testing::Entries;
using testing::make_zip;

// Complete for "vtaly" only: checked as "xlsx", the same archive serves below as one with a
// missing entry.
const Entries kPackage = {
    {"manifest.json", "{}"}, {"workbook.json", "{}"}, {"creation-evidence.json", "{}"}};

TEST(ValidateArchive, AcceptsWellFormedArchivesOfEachFormat) {
  EXPECT_EQ(failure_text(validate_archive(make_zip(kPackage), "vtaly")), "");
  EXPECT_EQ(failure_text(validate_archive(testing::xlsx_file({{{"Sheet1", ""}}}), "xlsx")), "");
  EXPECT_EQ(failure_text(validate_archive(testing::ods_file(""), "ods")), "");
}

TEST(ValidateArchive, SizeLimitIsSixtyFourMebibytesInclusive) {
  const Bytes exact(kMaxArchiveBytes, 0);
  const auto at_limit = validate_archive(exact, "xlsx");
  ASSERT_FALSE(at_limit.has_value());  // not a ZIP archive, but not too large either
  EXPECT_NE(at_limit.error(), "This build supports files up to 64 MB.");
  const Bytes over(kMaxArchiveBytes + 1, 0);
  EXPECT_EQ(failure_text(validate_archive(over, "xlsx")), "This build supports files up to 64 MB.");
}

TEST(ValidateArchive, PassesTheReaderErrorTextForNonArchives) {
  const std::string text = "plain text, not an archive";
  const auto failed = validate_archive(Bytes(text.begin(), text.end()), "xlsx");
  ASSERT_FALSE(failed.has_value());
  EXPECT_FALSE(failed.error().empty());
  // The entry checks say "missing" in their texts, so its absence shows that the failure came from
  // reading the archive, before any entry was looked for.
  EXPECT_EQ(failed.error().find("missing"), std::string::npos);
}

TEST(ValidateArchive, AllowsAtMost4096Entries) {
  Entries entries = testing::xlsx_entries({{{"Sheet1", ""}}});
  // Naming each filler after the current count keeps the names distinct, and the loop stops at
  // exactly the limit, so the single entry added later is the first one too many.
  while (entries.size() < kMaxArchiveEntries) {
    entries.push_back({"extra/" + std::to_string(entries.size()), ""});
  }
  EXPECT_EQ(failure_text(validate_archive(make_zip(entries), "xlsx")), "");
  entries.push_back({"extra/one-more", ""});
  EXPECT_EQ(failure_text(validate_archive(make_zip(entries), "xlsx")),
            "The workbook archive has too many entries.");
}

TEST(ValidateArchive, RefusesDeclaredExpandedSizesOverTheLimit) {
  Entries entries = kPackage;
  entries.push_back({"big-a", std::string(1000, 'a')});
  entries.push_back({"big-b", std::string(1000, 'b')});
  Bytes bytes = make_zip(entries);
  // The entries really hold 1000 bytes each, so only the declared sizes can cause the refusal.
  // Together they claim 8,053,063,680 bytes, a sum that no longer fits in 32 bits.
  testing::forge_declared_size(bytes, "big-a", 0xF0000000u);
  testing::forge_declared_size(bytes, "big-b", 0xF0000000u);
  EXPECT_EQ(failure_text(validate_archive(bytes, "vtaly")),
            "The expanded workbook archive is too large.");
}

TEST(ValidateArchive, RefusesUnknownFormatWords) {
  const Bytes bytes = make_zip(kPackage);
  for (const char* format : {"", "VTALY", "csv", "xls"}) {
    EXPECT_EQ(failure_text(validate_archive(bytes, format)), "Unknown workbook format.") << format;
  }
}

TEST(ValidateArchive, NamesTheFirstMissingEntry) {
  EXPECT_EQ(failure_text(validate_archive(
                make_zip({{"manifest.json", "{}"}, {"workbook.json", "{}"}}), "vtaly")),
            "The vtaly file is missing creation-evidence.json.");
  EXPECT_EQ(failure_text(validate_archive(make_zip(kPackage), "xlsx")),
            "The xlsx file is missing [Content_Types].xml.");
  // The missing content is reported before the (also wrong) media type is read.
  EXPECT_EQ(failure_text(validate_archive(
                make_zip({{"mimetype", "text/plain"}, {"META-INF/manifest.xml", ""}}), "ods")),
            "The ods file is missing content.xml.");
}

TEST(ValidateArchive, OdsMediaTypeMustBeExact) {
  const std::string right = testing::kOdsMimetype;
  for (const std::string& mimetype :
       {right + "\n", right + " ", std::string("application/vnd.oasis.opendocument.text"),
        right.substr(0, right.size() - 1), right + std::string(200, 'x')}) {
    Entries entries = testing::ods_entries("");
    // Relies on ods_entries putting the media type first. The variants differ from the right text
    // by a trailing character, another document type, a lost last character or a long tail, so
    // neither trimming nor a prefix match would pass.
    entries[0].second = mimetype;
    EXPECT_EQ(failure_text(validate_archive(make_zip(entries), "ods")),
              "This is not an OpenDocument spreadsheet.")
        << mimetype;
  }
}

}  // namespace
}  // namespace vemra::formats
