#include "formats/imported_formula_form.h"

#include <gtest/gtest.h>

#include "formats/cell_reference.h"

namespace vemra::formats {
namespace {

using Use = FormulaForm::Use;

CellArea area(std::string_view text) {
  return parse_a1_area(text).value();
}

CellPosition cell(std::string_view text) {
  return parse_a1_cell(text).value();
}

struct Case {
  const char* formula;
  const char* cell;
  // The area of an array formula in the file, or none for an ordinary one.
  const char* array_area;
  bool spills;
  // The formula brought in, or none when the values are kept.
  const char* brought_in;
  // The cells its result fills here, when more than its own.
  const char* fills;
};

void expect_forms(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const FileFormula file{c.formula, cell(c.cell),
                           c.array_area ? std::optional(area(c.array_area)) : std::nullopt,
                           c.spills};
    const FormulaForm form = imported_formula_form(file);
    const std::string what = std::string(c.formula) + " at " + c.cell;
    if (!c.brought_in) {
      EXPECT_EQ(form.use, Use::values) << what;
      continue;
    }
    ASSERT_EQ(form.use, Use::formula) << what;
    EXPECT_EQ(form.formula, c.brought_in) << what;
    ASSERT_EQ(form.fills.has_value(), c.fills != nullptr) << what;
    if (c.fills) {
      const CellArea expected = area(c.fills);
      EXPECT_TRUE(form.fills->first.row == expected.first.row &&
                  form.fills->first.column == expected.first.column &&
                  form.fills->last.row == expected.last.row &&
                  form.fills->last.column == expected.last.column)
          << what;
    }
  }
}

// An array formula over several cells: a form that fills the same cells
// here, or the file's values where none does. The file's program repeats a
// single value or a row or column of one over the area and shows #N/A past a
// smaller result; a bare range gives only its first value here.
TEST(ImportedFormulaForm, ArrayFormulasFillTheFilesAreaOrKeepItsValues) {
  expect_forms({
      {"A1:A3", "B1", "B1:B3", true, "VSTACK(A1:A3)", "B1:B3"},
      {"A1:A3", "B1", "B1:B3", false, "VSTACK(A1:A3)", "B1:B3"},
      {"(Data!$A$1:$B$2)", "C1", "C1:D2", false, "VSTACK((Data!$A$1:$B$2))", "C1:D2"},
      {"A1:A3*2", "B1", "B1:B3", false, "A1:A3*2", "B1:B3"},
      {"A1:A3+B1:C1", "E1", "E1:F3", true, "A1:A3+B1:C1", "E1:F3"},
      {"-A1:B1%", "E1", "E1:F1", false, "-A1:B1%", "E1:F1"},
      {"TRANSPOSE(E1:F2)", "A1", "A1:B2", false, "TRANSPOSE(E1:F2)", "A1:B2"},
      // A range that a function gives, of a size its arguments compute.
      {"OFFSET(A1,0,0,COUNT(A1:A9),1)", "B1", "B1:B3", true,
       "VSTACK(OFFSET(A1,0,0,COUNT(A1:A9),1))", "B1:B3"},
      {"OFFSET(A1,0,0,3,1)*2", "B1", "B1:B3", true, "OFFSET(A1,0,0,3,1)*2", "B1:B3"},
      {"CHOOSE(2,A1:A3,C1:C3)", "B1", "B1:B3", true, nullptr, nullptr},
      {"A1", "B1", "B1:C2", false, nullptr, nullptr},
      {"1+1", "A1", "A1:B2", false, nullptr, nullptr},
      {"SUM(A1:A3)", "B1", "B1:B2", false, nullptr, nullptr},
      {"IF(A1>0,1,2)", "B1", "B1:B2", false, nullptr, nullptr},
      {"A1:A2", "B1", "B1:D2", false, nullptr, nullptr},
      {"A1:A2*1", "O1", "O1:O4", false, nullptr, nullptr},
      {"A1:A3+B1:B2", "E1", "E1:E3", false, nullptr, nullptr},
      {"A1:A3", "B1", "B1:B5", true, nullptr, nullptr},
      {"A:A*2", "B1", "B1:B3", false, nullptr, nullptr},
      // No result here is larger: a claim of the whole sheet is no area.
      {"TRANSPOSE(A1:B2)", "A1", "A1:XFD1048576", false, nullptr, nullptr},
      {"SEQUENCE(200001)", "A1", "A1:A200001", false, nullptr, nullptr},
      {"SEQUENCE(200000)", "A1", "A1:A200000", false, "SEQUENCE(200000)", "A1:A200000"},
  });
}

// An array formula over its own cell shows the first value of its result;
// one whose program spills it spills it here too.
TEST(ImportedFormulaForm, OneCellArrayFormulasShowTheirFirstValue) {
  expect_forms({
      {"A1:A3*2", "B1", "B1", false, "INDEX(A1:A3*2,1,1)", nullptr},
      {"SEQUENCE(3)", "B1", "B1", false, "INDEX(SEQUENCE(3),1,1)", nullptr},
      {"IF(A1>0,A1:A3*2,0)", "B1", "B1", false, "INDEX(IF(A1>0,A1:A3*2,0),1,1)", nullptr},
      {"SUM(A1:A3*B1:B3)", "C1", "C1", false, "SUM(A1:A3*B1:B3)", nullptr},
      {"A1:A3", "E2", "E2", false, "A1:A3", nullptr},
      {"TEXTJOIN(\", \",TRUE,\"n\"&B2:B4)", "E9", "E9", false, "TEXTJOIN(\", \",TRUE,\"n\"&B2:B4)",
       nullptr},
      {"IF(A1>0,SUM(A1:A3*2),MAX(B1:B3))", "C1", "C1", false, "IF(A1>0,SUM(A1:A3*2),MAX(B1:B3))",
       nullptr},
      {"A1:A1*2", "C1", "C1", false, "A1:A1*2", nullptr},
      {"A1:A3*2", "B1", "B1", true, "A1:A3*2", nullptr},
      {"A1:A3", "B1", "B1", true, "VSTACK(A1:A3)", nullptr},
      {"INDIRECT(\"A1:A3\")", "B1", "B1", false, "INDIRECT(\"A1:A3\")", nullptr},
      {"INDIRECT(\"A1:A3\")", "B1", "B1", true, "VSTACK(INDIRECT(\"A1:A3\"))", nullptr},
      {"SORT(A1:A3)", "B1", "B1", true, "SORT(A1:A3)", nullptr},
  });
}

// An ordinary formula reads a range operand at its own row or column in the
// file's program: each becomes that cell, or the file's value (#VALUE!) is
// kept where the range has none there.
TEST(ImportedFormulaForm, OrdinaryFormulasReadARangeAtTheirOwnRowOrColumn) {
  expect_forms({
      {"A1:A3*2", "B2", nullptr, false, "A2*2", nullptr},
      {"A1:A3", "N2", nullptr, false, "A2", nullptr},
      {"$A$1:$A$3*Data!B1:D1", "C2", nullptr, false, "$A$2*Data!C1", nullptr},
      {"'My data'!A$1:A$3&\"x\"", "D3", nullptr, false, "'My data'!A$3&\"x\"", nullptr},
      {"SUM(A1:A3)*A1:A3", "B3", nullptr, false, "SUM(A1:A3)*A3", nullptr},
      {"A:A*2", "B5", nullptr, false, "A5*2", nullptr},
      {"$2:$2+1", "C9", nullptr, false, "C$2+1", nullptr},
      {"A1:A3*2", "B5", nullptr, false, nullptr, nullptr},
      {"A1:B3", "S2", nullptr, false, nullptr, nullptr},
      // Nothing here reads more than it does there.
      {"SUM(A1:A3*2)", "B2", nullptr, false, "SUM(A1:A3*2)", nullptr},
      {"A1*2", "B2", nullptr, false, "A1*2", nullptr},
      {"\"a:b\"&A1", "B2", nullptr, false, "\"a:b\"&A1", nullptr},
      {"SEQUENCE(3)*2", "B2", nullptr, false, "SEQUENCE(3)*2", nullptr},
      {"'Jan:Mar'!A1:A3*2", "B2", nullptr, false, "'Jan:Mar'!A1:A3*2", nullptr},
      // A program that spills showed the formula blocked: it spills here too.
      {"A1:A3*2", "B5", nullptr, true, "A1:A3*2", nullptr},
  });
  const FormulaForm form = imported_formula_form({"A1:A3*2", cell("B2"), std::nullopt, false});
  EXPECT_TRUE(form.depends_on_cell);
  EXPECT_FALSE(
      imported_formula_form({"SUM(A1:A3)", cell("B2"), std::nullopt, false}).depends_on_cell);
}

// A form longer than a formula may be is no form: the values stay.
TEST(ImportedFormulaForm, KeepsTheValuesWhereTheFormWouldBeTooLong) {
  std::string formula = "A1:A3*2";
  while (formula.size() < 8'186) formula += "+1";
  EXPECT_EQ(imported_formula_form({formula, cell("B1"), area("B1"), false}).use, Use::values);
  formula.resize(8'181);
  EXPECT_EQ(imported_formula_form({formula, cell("B1"), area("B1"), false}).use, Use::formula);
}

// Deep nesting is not followed, and such a formula stays as written.
TEST(ImportedFormulaForm, LeavesDeeplyNestedFormulasAsWritten) {
  const std::string nested = std::string(4'000, '(') + "A1:A3" + std::string(4'000, ')') + "*2";
  EXPECT_EQ(imported_formula_form({nested, cell("B2"), std::nullopt, false}).formula, nested);
  const std::string signs = std::string(8'000, '-') + "A1:A3";
  EXPECT_EQ(imported_formula_form({signs, cell("B2"), std::nullopt, false}).formula, signs);
}

}  // namespace
}  // namespace vemra::formats
