#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vemra::formats {

// Removes the "_xlfn.", "_xlws." and "_xlpm." markers that XLSX files put
// before newer function names and LAMBDA/LET parameters, outside string
// literals and quoted sheet names.
std::string remove_xlsx_name_prefixes(std::string_view formula);

// The formula as the file format writes it: newer function names with their
// "_xlfn." (or "_xlfn._xlws.") marker and the names LAMBDA and LET bind with
// "_xlpm.", wherever they are used; string literals, quoted sheet names and
// bracketed parts stay as they are.
std::string add_xlsx_name_prefixes(std::string_view formula);

// The formula of a shared-formula group moved from its anchor cell by
// (rows, columns): relative references shift, "$" parts stay, and a reference
// pushed off the grid becomes #REF!.
std::string shift_formula_references(std::string_view formula, std::int64_t rows,
                                     std::int64_t columns);

}  // namespace vemra::formats
