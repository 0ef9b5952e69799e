#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "formats/imported_workbook.h"

namespace vemra::formats {

// Whether a cell number format shows a date or time (dateTime), an elapsed
// duration such as [h]:mm:ss (time), or neither. `code` is the custom format
// code when the file defines one for `id`; built-in ids are known by number.
FormatHint classify_number_format(std::uint32_t id, std::optional<std::string_view> code);

// Days since 1899-12-30 for an ISO 8601 date or date-time text
// ("2024-03-01", "2024-03-01T12:30:00"); none when it does not read as one.
std::optional<double> iso_date_time_serial(std::string_view text);

}  // namespace vemra::formats
