#include "formats/xlsx_formula.h"

#include <gtest/gtest.h>

namespace vemra::formats {
namespace {

TEST(RemoveXlsxNamePrefixes, RemovesMarkersOutsideLiterals) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"_xlfn.XLOOKUP(A1,B:B,C:C)", "XLOOKUP(A1,B:B,C:C)"},
      {"_xlfn._xlws.SORT(A1:A9)", "SORT(A1:A9)"},
      {"_xlfn.LET(_xlpm.x,5,_xlpm.x+1)", "LET(x,5,x+1)"},
      {"_XLFN.CONCAT(\"_xlfn.\",A1)", "CONCAT(\"_xlfn.\",A1)"},
      {"'_xlfn.odd'!A1+_xlfn.STDEV.S(B1:B2)", "'_xlfn.odd'!A1+STDEV.S(B1:B2)"},
      {"my_xlfn.name+1", "my_xlfn.name+1"},
      {"SUM(A1:A3)", "SUM(A1:A3)"},
  };
  for (const auto& c : cases) EXPECT_EQ(remove_xlsx_name_prefixes(c.in), c.out) << c.in;
}

TEST(ShiftFormulaReferences, MovesRelativePartsOnly) {
  const struct {
    const char* in;
    int rows, columns;
    const char* out;
  } cases[] = {
      {"A1*2", 1, 0, "A2*2"},
      {"SUM($A1:B$1)+C3", 2, 1, "SUM($A3:C$1)+D5"},
      {"Sheet2!B2+'My Data'!C3", 1, 1, "Sheet2!C3+'My Data'!D4"},
      {"\"A1\"&A1", 1, 0, "\"A1\"&A2"},
      {"LOG10(A1)+ATAN2(B1,C1)", 1, 0, "LOG10(A2)+ATAN2(B2,C2)"},
      {"SUM(A:A)+SUM(2:3)", 1, 1, "SUM(B:B)+SUM(3:4)"},
      {"Table1[Amount]+A1", 1, 0, "Table1[Amount]+A2"},
      {"A1+1.5E3", 3, 0, "A4+1.5E3"},
      {"XFD1+A1048576", 1, 1, "#REF!+#REF!"},
      {"$A$1", 5, 5, "$A$1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shift_formula_references(c.in, c.rows, c.columns), c.out) << c.in;
  }
}

}  // namespace
}  // namespace vemra::formats
