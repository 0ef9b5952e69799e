/*
 * Pins down how a workbook title becomes a file name and how a path yields its extension. The
 * suggestion rules run as a table, one named test per row, while the sanitizer and the extension
 * reader are checked directly with fixed inputs.
 */
#include "host/file_name_rules.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

// The name becomes part of the test's name, so it must be unique in the table and use only
// letters, digits and underscores.
struct SuggestionCase {
  const char* name;
  std::string title;
  const char* kind;
  std::string expected;
};

class SuggestedFileName : public ::testing::TestWithParam<SuggestionCase> {};

TEST_P(SuggestedFileName, FollowsTheNameRules) {
  const auto& c = GetParam();
  EXPECT_EQ(suggested_file_name(c.title, c.kind), c.expected);
}

std::string repeated(const std::string& unit, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

// The rows also fix the order of steps. " .xlsx" is trimmed, loses its suffix, and being empty
// becomes "Workbook". The suffix goes before the cut: 98 letters plus ".csv" make 102 characters,
// and cutting first would leave a stray ".c". Nothing is trimmed after that, so "Report .xlsx"
// keeps its space. The control character literals are split because a \x escape would swallow a
// following b or c as a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Titles, SuggestedFileName,
    ::testing::Values(
        SuggestionCase{"empty", "", "xlsx", "Workbook.xlsx"},
        SuggestionCase{"spaces_only", "   ", "xlsx", "Workbook.xlsx"},
        SuggestionCase{"unicode_spaces_only", "\u3000\u00a0\u2003", "ods", "Workbook.ods"},
        SuggestionCase{"only_the_suffix", " .xlsx", "xlsx", "Workbook.xlsx"},
        SuggestionCase{"reserved_characters", "???", "xlsx", "___.xlsx"},
        SuggestionCase{"every_reserved_character", "a\\b/c:d*e?f\"g<h>i|j", "csv",
                       "a_b_c_d_e_f_g_h_i_j.csv"},
        SuggestionCase{"control_characters",
                       "a\x01"
                       "b\x7f"
                       "c\u0085"
                       "d",
                       "ods", "a_b_c_d.ods"},
        SuggestionCase{"trimmed_both_ends", "\t Plan\u00a0\n", "ods", "Plan.ods"},
        SuggestionCase{"own_suffix_removed", "Q3 report.ods ", "ods", "Q3 report.ods"},
        SuggestionCase{"other_suffix_kept", "Q3 report.ods ", "xlsx", "Q3 report.ods.xlsx"},
        SuggestionCase{"suffix_removed_repeatedly", "Book.xlsx.xlsx", "xlsx", "Book.xlsx"},
        SuggestionCase{"suffix_case_exact", "Book.XLSX", "xlsx", "Book.XLSX.xlsx"},
        SuggestionCase{"space_before_suffix_stays", "Report .xlsx", "xlsx", "Report .xlsx"},
        SuggestionCase{"cut_to_100_letters", repeated("a", 150), "xlsx",
                       repeated("a", 100) + ".xlsx"},
        SuggestionCase{"cut_counts_characters_not_bytes", repeated("\u00e9", 150), "vtaly",
                       repeated("\u00e9", 100) + ".vtaly"},
        SuggestionCase{"suffix_removed_before_the_cut", repeated("b", 98) + ".csv", "csv",
                       repeated("b", 98) + ".csv"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SanitizeFileName, KeepsOrdinaryTextAndCutsAtOneHundredCharacters) {
  EXPECT_EQ(sanitize_file_name("Haushalt 2024 – März"), "Haushalt 2024 – März");
  // Each of these characters takes four bytes in UTF-8 and two units in UTF-16, so keeping exactly
  // 100 shows that whole code points are counted.
  EXPECT_EQ(sanitize_file_name(repeated("\U0001F600", 101)), repeated("\U0001F600", 100));
}

// A leading dot starts a name, not an extension, a dot in a folder name does not count, and an
// extension that is not valid UTF-8 reads as none.
TEST(LowerCaseExtension, ReadsTheLastExtensionOfTheFileName) {
  const std::pair<const char*, const char*> cases[] = {
      {"/a/Book.XLSX", "xlsx"}, {"/a/report.final.Ods", "ods"},
      {"/a/.ods", ""},          {"/a/budget", ""},
      {"/a/budget.", ""},       {"/a.b/budget", ""},
      {"/a/bad.\xff\xfe", ""}};
  for (const auto& [path, extension] : cases) {
    EXPECT_EQ(lower_case_extension(path), extension) << path;
  }
}

}  // namespace
}  // namespace vemra
