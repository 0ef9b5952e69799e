#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vemra::formats {

// An ODS cell's formula attribute ("of:=SUM([.A1:.A3])") as this program's
// formula text ("=SUM(A1:A3)"): references, argument separators and the
// COM.MICROSOFT. prefix are rewritten, everything else is kept as written. A
// range whose ends lie on two sheets becomes a 3-D reference
// ("[$Jan.B5:$Dec.B5]" gives "'Jan:Dec'!B5"), also one from `own_sheet`, the
// sheet of the formula's cell, to another ("[.B5:$Dec.B5]").
std::string translate_odf_formula(std::string_view attribute,
                                  std::optional<std::string_view> own_sheet = std::nullopt);

// One reference end in ODF form ("$Sheet2.C3", ".A1") in A1 form ("'Sheet2'!C3", "A1").
std::string convert_odf_cell_address(std::string_view text);

}  // namespace vemra::formats
