#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace vemra::formats {

// New names of sheets, by the old name's sheet_name_key.
using SheetRenames = std::unordered_map<std::string, std::string>;

// The formula with every sheet qualifier ('Name'!, Name!, and both ends of a
// 3-D span) that names a renamed sheet, ignoring case as sheet names do,
// naming its new name instead, quoted as the page quotes it; a quoted span
// whose whole text a renamed sheet bore ('a:b'!) names that sheet. String
// literals, bracketed parts and error literals are left as they are. One
// pass over the text, however many sheets were renamed.
std::string rename_sheet_qualifiers(std::string_view formula, const SheetRenames& renames);

}  // namespace vemra::formats
