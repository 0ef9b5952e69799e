/*
 * Checks the text rewriting that xlsx formulas need, on strings alone with no workbook. One pair
 * of functions strips the stored `_xlfn.`, `_xlws.` and `_xlpm.` markers and puts them back, and
 * the output of the adding one is fed to the other. The other tests cover the marker lookup for
 * one function name and the moving of references by rows and columns. Outputs are compared
 * exactly, so spacing and letter case count.
 */
#include "formats/xlsx_formula.h"

#include <gtest/gtest.h>

#include "formats/xlsx_function_prefixes.h"

namespace vemra::formats {
namespace {

// Markers match in either case, as `_XLFN.CONCAT` shows, but only at the start of a name:
// `my_xlfn.name` stays as it is. Double-quoted text and single-quoted sheet names pass through
// untouched.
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

// Every case written with its markers reads back through the importer's
// removal as it was typed.
TEST(AddXlsxNamePrefixes, MarksNewerFunctionsAndBoundNamesOnly) {
  // Bound names match without regard to case and keep the case they were typed in: `rate` is
  // bound, and the later `Rate` becomes `_xlpm.Rate`.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"CONCAT(A1,\"CONCAT(\")", "_xlfn.CONCAT(A1,\"CONCAT(\")"},
      {"sort(A1:A3)+FILTER(A1:A3,B1:B3)",
       "_xlfn._xlws.sort(A1:A3)+_xlfn._xlws.FILTER(A1:A3,B1:B3)"},
      {"SUM(A1:A3)+STDEV.S(A1:A3)+STDEV(A1:A3)", "SUM(A1:A3)+_xlfn.STDEV.S(A1:A3)+STDEV(A1:A3)"},
      {"XLOOKUP (1,A1:A3,B1:B3)", "_xlfn.XLOOKUP (1,A1:A3,B1:B3)"},
      {"LET(x,5,x+1)", "_xlfn.LET(_xlpm.x,5,_xlpm.x+1)"},
      {"LET( rate , 0.2, total, A1*Rate, total)",
       "_xlfn.LET( _xlpm.rate , 0.2, _xlpm.total, A1*_xlpm.Rate, _xlpm.total)"},
      {"MAP(A1:A3,LAMBDA(v,v*2))", "_xlfn.MAP(A1:A3,_xlfn.LAMBDA(_xlpm.v,_xlpm.v*2))"},
      {"LET(f,LAMBDA(n,n+1),f(2))",
       "_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlpm.n,_xlpm.n+1),_xlpm.f(2))"},
      // A bound name is known only inside its call.
      {"LET(x,1,x)+x", "_xlfn.LET(_xlpm.x,1,_xlpm.x)+x"},
      // Sheet names, table names, references and literals are not names of the call.
      {"LET(b,1,b+'b'!B1+Sheet1!b+b!A1+$B$1+B:B+T[b]+\"b\")",
       "_xlfn.LET(_xlpm.b,1,_xlpm.b+'b'!B1+Sheet1!b+b!A1+$B$1+B:B+T[b]+\"b\")"},
      {"'IFS'!A1+IFS(TRUE,1)", "'IFS'!A1+_xlfn.IFS(TRUE,1)"},
      {"my.CONCAT(1)+x_CONCAT(1)", "my.CONCAT(1)+x_CONCAT(1)"},
      {"SUM(A1:A3)", "SUM(A1:A3)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(add_xlsx_name_prefixes(c.in), c.out) << c.in;
    EXPECT_EQ(remove_xlsx_name_prefixes(c.out), c.in) << c.out;
  }
}

// `SORT` takes both markers and `SORTBY` only one, so the whole name has to be matched, not its
// start. An empty prefix means the function is written bare.
TEST(XlsxFunctionPrefix, NamesTheMarkerOfEachFunction) {
  const struct {
    const char* name;
    const char* prefix;
  } cases[] = {
      {"CONCAT", "_xlfn."},     {"textjoin", "_xlfn."},
      {"Z.TEST", "_xlfn."},     {"ACOT", "_xlfn."},
      {"SORT", "_xlfn._xlws."}, {"filter", "_xlfn._xlws."},
      {"SORTBY", "_xlfn."},     {"SUM", ""},
      {"CONCATENATE", ""},      {"IFERROR", ""},
      {"SUMIFS", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(xlsx_function_prefix(c.name), c.prefix) << c.name;
}

// A `$` pins its part: with 2 rows and 1 column, `$A1` becomes `$A3` and `B$1` becomes `C$1`. One
// step off the grid, as from `XFD1` to the right, gives `#REF!`. `LOG10` and `1.5E3` only look
// like references.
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
