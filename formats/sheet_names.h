#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "formats/sheet_qualifiers.h"

namespace vemra::formats {

// A sheet name as read, cut to what can still matter: a name longer than the
// longest formula is quoted by none, and is cut for the workbook anyway. It
// stays longer than a sheet name may be.
std::string bounded_sheet_name(std::string name);

struct SheetNameChanges {
  std::size_t changed = 0;
  // The names that were cut, made valid or were blanks only; formulas follow them.
  SheetRenames renames;
};

// Gives every sheet a name the editor keeps (at most 31 characters, none
// empty, none borne twice ignoring case, none that its Rename refuses), as
// the editor itself does for a workbook from another program: a long name is
// cut and made unique; a name holding \ / ? * [ ] : or starting or ending
// with an apostrophe has them made "_"; an empty one becomes "Sheet" and the
// sheet's position, a repeated one a variant with a number, and references to
// it stay with the first sheet.
SheetNameChanges conform_sheet_names(std::vector<std::string>& names);

}  // namespace vemra::formats
