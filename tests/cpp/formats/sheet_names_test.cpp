/*
 * Checks how sheet names are made valid and unique, first on plain lists of names and then through
 * whole imports. conform_sheet_names rewrites the list in place and returns the number of changed
 * names and the renames, which rename_sheet_qualifiers uses to point formulas at the new names.
 * The last test builds an XLSX and an ODS workbook with the same sheets, imports both and expects
 * the same names and the same formula from each.
 */
#include "formats/sheet_names.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "formats/formula_runs.h"
#include "formats/workbook_import.h"
#include "test_archives.h"

namespace vemra::formats {
namespace {

using nlohmann::json;

// The table the page's tests read too: both sides must take the same names
// for one sheet.
json sheet_name_cases() {
  std::ifstream file(VEMRA_TEST_FIXTURES "/formats/sheet-name-cases.json");
  return json::parse(file);
}

TEST(SheetNames, AreOneSheetExactlyWhenThePageTakesThemForOne) {
  const json cases = sheet_name_cases();
  // Both names of a pair stand in one workbook. If they count as the same, one has to change and
  // the count is 1; if not, both stay and it is 0.
  for (const auto& [kind, repeated] : {std::pair{"same", true}, std::pair{"different", false}}) {
    for (const json& pair : cases[kind]) {
      std::vector<std::string> names = {pair[0], pair[1]};
      EXPECT_EQ(conform_sheet_names(names).changed, repeated ? 1u : 0u) << pair.dump();
    }
  }
  for (const json& blank : cases["blank"]) {
    // A blank name is replaced by one made from its place in the list, counted from 1, so the
    // second place gives Sheet2.
    std::vector<std::string> names = {"Data", blank};
    conform_sheet_names(names);
    EXPECT_EQ(names[1], "Sheet2") << blank.dump();
  }
  for (const json& kept : cases["notBlank"]) {
    std::vector<std::string> names = {kept};
    EXPECT_EQ(conform_sheet_names(names).changed, 0u) << kept.dump();
  }
}

// Names the editor's Rename refuses are made valid, and the references to
// them follow.
TEST(SheetNames, ThatRenameRefusesAreMadeValid) {
  struct Case {
    std::string name;
    std::string valid;
    std::string qualifier;  // as a formula names the valid one
  };
  const std::string long_name = std::string(30, 'n') + "'s sheet";
  const std::vector<Case> cases = {
      {"a:b", "a_b", "a_b"},
      {"[x]", "_x_", "_x_"},
      {"x*?", "x__", "x__"},
      {"a/b\\c", "a_b_c", "a_b_c"},
      {"'quoted'", "_quoted_", "_quoted_"},
      {"'lead", "_lead", "_lead"},
      {"trail'", "trail_", "trail_"},
      // Taken by the sheet before it.
      {"a?b", "a_b 2", "'a_b 2'"},
      // Blanks go before the apostrophe is looked at.
      {" 'x' ", "_x_ 2", "'_x_ 2'"},
      // Cut to 31 characters, the name would end in an apostrophe.
      {long_name, std::string(30, 'n') + "_", std::string(30, 'n') + "_"},
  };
  // The names are conformed together, as one workbook, so the order of the table matters: "a?b"
  // ends in 2 because "a:b" has already taken a_b, and " 'x' " because "[x]" has taken _x_. Moving
  // or removing a row can change what another row must expect.
  std::vector<std::string> names;
  for (const Case& c : cases) names.push_back(c.name);
  // An apostrophe inside a name is allowed, so this one adds nothing to the count of changes.
  names.push_back("It's");
  const SheetNameChanges changes = conform_sheet_names(names);
  EXPECT_EQ(changes.changed, cases.size());
  for (std::size_t n = 0; n < cases.size(); ++n) {
    EXPECT_EQ(names[n], cases[n].valid) << cases[n].name;
    EXPECT_EQ(rename_sheet_qualifiers("=" + quoted_sheet(cases[n].name) + "!A1", changes.renames),
              "=" + cases[n].qualifier + "!A1")
        << cases[n].name;
  }
  EXPECT_EQ(names.back(), "It's");
}

// Both importers give the names the editor keeps and point every formula at
// the renamed sheets, whatever case or blanks a formula names them with.
TEST(ImportedSheetNames, FollowTheRenameRuleAndFormulasFollowThem) {
  // The first letter takes two bytes in UTF-8 but counts as one character: cut has 15 characters
  // of text and 16 x's, which is 31 characters in 32 bytes. The formulas write that letter in
  // lower case, so finding the sheet needs case folding beyond ASCII.
  const std::string long_name = "\xC5\xA0kolska godina " + std::string(25, 'x');  // Š…, 40 long
  const std::string long_lower = "\xC5\xA1kolska godina " + std::string(25, 'x');
  const std::string cut = "\xC5\xA0kolska godina " + std::string(16, 'x');
  const std::string no_break_space = "\xC2\xA0";
  struct Sheet {
    std::string name;
    std::string xlsx_reference;
    std::string ods_reference;
  };
  const std::vector<Sheet> sheets = {
      {"a:b", "'a:b'!A1", "['a:b'.A1]"},
      {"x*?", "'x*?'!A1", "['x*?'.A1]"},
      {"a/b\\c", "'a/b\\c'!A1", "['a/b\\c'.A1]"},
      {"'quoted'", "'''quoted'''!A1", "['''quoted'''.A1]"},
      {long_name, "'" + long_lower + "'!A1", "['" + long_lower + "'.A1]"},
      {no_break_space, "'" + no_break_space + "'!A1", "['" + no_break_space + "'.A1]"},
  };
  std::string xlsx_formula;
  std::string ods_formula = "of:=";
  testing::XlsxParts parts;
  std::string tables;
  for (const Sheet& sheet : sheets) {
    xlsx_formula += (xlsx_formula.empty() ? "" : "+") + sheet.xlsx_reference;
    // The size is 4 while the text is still just "of:=", so the first reference gets no plus sign.
    ods_formula += (ods_formula.size() == 4 ? "" : "+") + sheet.ods_reference;
    parts.sheets.push_back({sheet.name, "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"});
    tables += "<table:table table:name=\"" + sheet.name +
              "\"><table:table-row><table:table-cell office:value-type=\"float\" "
              "office:value=\"1\"/></table:table-row></table:table>";
  }
  parts.sheets.push_back({"Sum", "<row r=\"1\"><c r=\"A1\"><f>" + xlsx_formula + "</f></c></row>"});
  tables += "<table:table table:name=\"Sum\"><table:table-row><table:table-cell table:formula=\"" +
            ods_formula + "\"/></table:table-row></table:table>";

  for (const auto& [format, bytes] : {std::pair{"xlsx", testing::xlsx_file(parts)},
                                      std::pair{"ods", testing::ods_file(tables)}}) {
    auto result = import_workbook(bytes, format, "Book");
    ASSERT_TRUE(result.has_value()) << result.error();
    const json& document = result.value();
    std::vector<std::string> names;
    for (const json& sheet : document["sheets"]) names.push_back(sheet["name"]);
    EXPECT_EQ(names,
              (std::vector<std::string>{"a_b", "x__", "a_b_c", "_quoted_", cut, "Sheet6", "Sum"}))
        << format;
    // Sum was added last, so it is sheets[6], and its one cell is a row, a column and the content
    // at [2]. The cut name is the only one with a space and the only one in quotes.
    EXPECT_EQ(document["sheets"][6]["cells"][0][2]["f"],
              "=a_b!A1+x__!A1+a_b_c!A1+_quoted_!A1+'" + cut + "'!A1+Sheet6!A1")
        << format;
    EXPECT_EQ(document["importedSheetNamesChanged"], true) << format;
  }
}

}  // namespace
}  // namespace vemra::formats
