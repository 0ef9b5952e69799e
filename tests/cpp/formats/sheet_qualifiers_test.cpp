/*
 * Checks that formulas follow renamed sheets, and which names and renames a list of sheets leads
 * to. The first test gives rename_sheet_qualifiers a fixed table, so it does not depend on
 * conform_sheet_names. The others run conform_sheet_names on lists where names are too long,
 * repeated or blank.
 */
#include "formats/sheet_qualifiers.h"

#include <gtest/gtest.h>

#include "formats/sheet_name_text.h"
#include "formats/sheet_names.h"

namespace vemra::formats {
namespace {

// Each old name is stored as its sheet_name_key, not as written. The new names are 31 characters
// long; the first keeps 29 characters of the old name to leave room for " 2".
const SheetRenames kRenames = {
    {sheet_name_key("Quarterly results of the northern region"), "Quarterly results of the nort 2"},
    {sheet_name_key("Long_plain_name_of_the_sheet_for_2024"), "Long_plain_name_of_the_sheet_fo"},
    {sheet_name_key("It's the sheet of the whole school year"), "It's the sheet of the whole sch"},
};

TEST(SheetQualifiers, NameTheNewSheetWhereTheyNamedARenamedOne) {
  struct Case {
    const char* formula;
    const char* renamed;
  };
  // These formulas have no leading equals sign. Near the end, a name that merely begins with a
  // renamed one stays as it is, and so does a quote that is never closed.
  const Case cases[] = {
      {"'Quarterly results of the northern region'!A1+1", "'Quarterly results of the nort 2'!A1+1"},
      // Case is ignored; ranges with both ends qualified follow.
      {"SUM('QUARTERLY results of the northern region'!A1:'Quarterly results of the northern "
       "region'!B2)",
       "SUM('Quarterly results of the nort 2'!A1:'Quarterly results of the nort 2'!B2)"},
      {"long_plain_name_of_the_sheet_for_2024!$C$3", "Long_plain_name_of_the_sheet_fo!$C$3"},
      // 3-D spans, plain and quoted, with one end renamed.
      {"SUM(Data:long_plain_name_of_the_sheet_for_2024!A1)",
       "SUM(Data:Long_plain_name_of_the_sheet_fo!A1)"},
      {"SUM('Quarterly results of the northern region:Data'!A1)",
       "SUM('Quarterly results of the nort 2:Data'!A1)"},
      // A quote in the name is doubled in the qualifier, before and after.
      {"'It''s the sheet of the whole school year'!A:A", "'It''s the sheet of the whole sch'!A:A"},
      // Literals, bracketed parts, error literals and other sheets stay.
      {"\"'Quarterly results of the northern region'!A1\"&Data!A1",
       "\"'Quarterly results of the northern region'!A1\"&Data!A1"},
      {"Table1[long_plain_name_of_the_sheet_for_2024!]+#REF!",
       "Table1[long_plain_name_of_the_sheet_for_2024!]+#REF!"},
      {"'Quarterly results of the northern regions'!A1",
       "'Quarterly results of the northern regions'!A1"},
      {"'Quarterly results of the northern region", "'Quarterly results of the northern region"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rename_sheet_qualifiers(c.formula, kRenames), c.renamed) << c.formula;
  }
}

TEST(SheetNames, FollowTheEditorsRuleAndRepeatedNamesLeaveTheirReferences) {
  const std::string long_name = "Quarterly results of the northern region";
  std::vector<std::string> names = {long_name,
                                    "Data",
                                    "DATA",
                                    "  ",
                                    long_name.substr(0, 31),
                                    std::string(long_name).replace(0, 1, "q")};
  // The fifth name is valid and equals the first one cut to 31 characters, so it stays and the
  // first has to take a 2. The sixth differs from the first in case alone, so that 2 is taken for
  // it too and it gets 3.
  const SheetNameChanges changes = conform_sheet_names(names);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Quarterly results of the nort 2", "Data", "DATA 2", "Sheet4",
                                      long_name.substr(0, 31), "quarterly results of the nort 3"}));
  // The first, third, fourth and sixth names change, but DATA and the sixth repeat an earlier name
  // and so add no rename.
  EXPECT_EQ(changes.changed, 4u);
  // The first sheet of a long name keeps the references to it, and so does
  // a sheet whose name was blanks only.
  EXPECT_EQ(changes.renames,
            (SheetRenames{{sheet_name_key(long_name), names[0]}, {"  ", "Sheet4"}}));

  // A name of exactly 31 characters is still kept.
  std::vector<std::string> fine = {"Marks", "Notes", std::string(31, 'n')};
  EXPECT_EQ(conform_sheet_names(fine).changed, 0u);
}

TEST(SheetNames, ANameNoFormulaCouldQuoteIsCutAsReadAndStaysTooLong) {
  const std::string name = bounded_sheet_name(std::string(1'000'000, 'n'));
  EXPECT_EQ(name.size(), 8'193u);
  // The bounded name is still far over 31 characters, so it is changed. The second sheet already
  // holds the 31 n's, which leaves 29 of them and " 2" for the first.
  std::vector<std::string> names = {name, std::string(31, 'n')};
  conform_sheet_names(names);
  EXPECT_EQ(names[0], std::string(29, 'n') + " 2");
}

}  // namespace
}  // namespace vemra::formats
