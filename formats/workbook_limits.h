#pragma once

#include <cstdint>
#include <string_view>

namespace vemra::formats {

// Limits shared word for word by the XLSX export and the native import.
inline constexpr std::size_t kMinWorksheets = 1;
inline constexpr std::size_t kMaxWorksheets = 128;
inline constexpr std::uint64_t kMaxWorkbookCells = 250'000;
inline constexpr std::uint64_t kMaxRowIndex = 1'048'575;
inline constexpr std::uint64_t kMaxColumnIndex = 16'383;

inline constexpr std::string_view kWorksheetCountMessage =
    "The workbook must have between 1 and 128 worksheets.";
inline constexpr std::string_view kCellLimitMessage =
    "The workbook exceeds the 250,000-cell limit of this build.";
inline constexpr std::string_view kCellPositionMessage =
    "A cell lies outside the supported sheet dimensions.";

}  // namespace vemra::formats
