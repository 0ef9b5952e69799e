#pragma once

#include <array>
#include <string_view>

namespace vemra::formats {

// The markers XLSX formula text carries before newer function names
// ("_xlfn.", and "_xlfn._xlws." for a few) and before LAMBDA and LET
// parameter names ("_xlpm.").
inline constexpr std::string_view kFunctionMarker = "_xlfn.";
inline constexpr std::string_view kWorksheetFunctionMarker = "_xlws.";
inline constexpr std::string_view kParameterMarker = "_xlpm.";
inline constexpr std::array<std::string_view, 3> kXlsxNameMarkers = {
    kFunctionMarker, kWorksheetFunctionMarker, kParameterMarker};

// What the file format writes before the function `name` (any letter case):
// "_xlfn.", "_xlfn._xlws." or nothing for the functions it always had.
std::string_view xlsx_function_prefix(std::string_view name);

}  // namespace vemra::formats
