/*
 * Checks the rewriting of OpenDocument formulas into comma-separated ones with A1 references, and
 * of single cell addresses. The tables pair an input with its exact output, malformed text
 * included, since the translator returns a string for such input instead of failing.
 */
#include "formats/odf_formula.h"

#include <gtest/gtest.h>

namespace vemra::formats {
namespace {

// Shared by the formula and the address tests; in the latter both fields hold a lone cell address.
struct Case {
  const char* attribute;
  const char* formula;
};

TEST(TranslateOdfFormula, RewritesReferencesSeparatorsAndPrefix) {
  // Separators change outside string literals, inside array braces too, where "|" stays. Brackets
  // that are empty or never closed are left as they are. Two ends on the same sheet name it once,
  // and without the own sheet's name a range such as [.A1:Sheet2.B2] cannot become a span, so its
  // second end keeps the sheet.
  const Case cases[] = {
      {"of:=SUM([.A1:.A3])", "=SUM(A1:A3)"},
      {"of:=IF([.B2]>0;1;[$Sheet2.C3])", "=IF(B2>0,1,'Sheet2'!C3)"},
      {"of:=[$'My Data'.A1:'My Data'.B2]", "='My Data'!A1:B2"},
      // Ends on two sheets span every sheet between them.
      {"of:=[Sheet1.A1:Sheet2.B2]", "='Sheet1:Sheet2'!A1:B2"},
      {"of:=SUM([$Jan.B5:$Dec.B5])", "=SUM('Jan:Dec'!B5)"},
      {"of:=SUM([$Jan.$B$5:$Dec.$C$6];1)", "=SUM('Jan:Dec'!$B$5:$C$6,1)"},
      {"of:=['Bob''s'.A1:$'Q 2'.B2]", "='Bob''s:Q 2'!A1:B2"},
      {"oooc:=[.A1]*2", "=A1*2"},
      {"==A1+1", "=A1+1"},
      {"of:=COM.MICROSOFT.CONCAT([.A1];[.B1])", "=CONCAT(A1,B1)"},
      {"of:=['a.b'.A1]", "='a.b'!A1"},
      {"of:=com.microsoft.concat([.A1])", "=concat(A1)"},
      {"  of:=[.A1]  ", "=A1"},
      {"of:=\"a;b\"&[.A1];1", "=\"a;b\"&A1,1"},
      {"of:=\"say \"\"[.A1]\"\";\"", "=\"say \"\"[.A1]\"\";\""},
      {"of:=[.A1:Sheet2.B2]", "=A1:'Sheet2'!B2"},
      {"of:=[Sheet1.A1:$Sheet1.B2]", "='Sheet1'!A1:B2"},
      {"of:=['x:y'.A1:'x:y'.B2]", "='x:y'!A1:B2"},
      {"of:=['Bob''s'.A1]", "='Bob''s'!A1"},
      {"of:={1;2|3;4}", "={1,2|3,4}"},
      {"of:=ORG.OPENOFFICE.X([.A1])", "=ORG.OPENOFFICE.X(A1)"},
      {"of:=[.A:.A]", "=A:A"},
      {"of:=[]+[.A1", "=[]+[.A1"},
      {"of:=[[.A1]]", "=[A1]"},
      {"A1;B1", "=A1,B1"},
      {"of:=IFERROR([.#REF!]*2;#N/A)", "=IFERROR(#REF!*2,#N/A)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(translate_odf_formula(c.attribute), c.formula) << c.attribute;
  }
}

// A range from the formula's own sheet (an end without a sheet) to another
// sheet spans every sheet between them; one to the own sheet is a range there.
TEST(TranslateOdfFormula, ReadsARangeFromTheOwnSheetToAnotherAsASpan) {
  // The second argument names the sheet that an end without one belongs to. It matters where the
  // other end names a sheet: [.A1:.B2] gains no prefix. In [$C.A1:.B2] the bare end follows the
  // first end's sheet, C, not the formula's own.
  const struct {
    const char* attribute;
    const char* own_sheet;
    const char* formula;
  } cases[] = {
      {"of:=SUM([.A1:$C.A1])", "A", "=SUM('A:C'!A1)"},
      {"of:=SUM([.A1:$C.B2])", "A", "=SUM('A:C'!A1:B2)"},
      {"of:=[.$A$1:'Q 4'.$B$2]", "Bob's", "='Bob''s:Q 4'!$A$1:$B$2"},
      {"of:=[.A1:$A.B2]", "A", "='A'!A1:B2"},
      {"of:=[.A1:.B2]+[$C.A1:.B2]", "A", "=A1:B2+'C'!A1:B2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(translate_odf_formula(c.attribute, c.own_sheet), c.formula) << c.attribute;
  }
}

TEST(TranslateOdfFormula, BlanksBeforeTheOooPrefixKeepItAsWritten) {
  // The prefix is not recognised behind a blank, so the text is kept and gains a leading "=",
  // though its reference is still rewritten. Blanks before "of:=" are dropped instead, as the
  // first table shows.
  EXPECT_EQ(translate_odf_formula(" oooc:=[.A1]"), "= oooc:=A1");
  EXPECT_EQ(translate_odf_formula(" =[.A1]"), "= =A1");
}

// An unclosed literal matches up to its last doubled quote, as a backtracking
// match of the literal pattern would; the rest is rewritten.
TEST(TranslateOdfFormula, UnclosedStringLiteralsFallBackLikeTheLiteralPattern) {
  // The first quote of the doubled pair closes the literal, which protects the semicolon in "a;"
  // and leaves the second quote as plain text before a semicolon that does change.
  EXPECT_EQ(translate_odf_formula("of:=\"a;\"\";b"), "=\"a;\"\",b");
  EXPECT_EQ(translate_odf_formula("of:=\"a;b"), "=\"a,b");
}

TEST(TranslateOdfFormula, HandlesVeryLongFormulasWithoutDeepRecursion) {
  std::string literal = "of:=\"";
  literal.append(2'000'000, 'x');
  literal += "\";1";
  const std::string translated = translate_odf_formula(literal);
  // Dropping "of:" removes three characters, and the separator swaps one for one.
  EXPECT_EQ(translated.size(), literal.size() - 3);
  EXPECT_EQ(translated.substr(translated.size() - 3), "\",1");
}

TEST(ConvertOdfCellAddress, ConvertsOneReferenceEnd) {
  // A dollar sign before the sheet name is dropped, even a doubled one, while those on the column
  // and row stay. The dot that parts sheet from cell is looked for outside quotes, so 'a.b'
  // remains whole.
  const Case cases[] = {
      {".A1", "A1"},
      {".$B$2", "$B$2"},
      {"$Sheet2.C3", "'Sheet2'!C3"},
      {"Sheet1.A1", "'Sheet1'!A1"},
      {"$$S.A1", "'S'!A1"},
      {"'My Data'.A1", "'My Data'!A1"},
      {"A1", "A1"},
      {"'a.b'.A1", "'a.b'!A1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(convert_odf_cell_address(c.attribute), c.formula) << c.attribute;
  }
}

}  // namespace
}  // namespace vemra::formats
