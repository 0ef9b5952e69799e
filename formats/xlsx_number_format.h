#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "formats/imported_workbook.h"

namespace vemra::formats {

// Whether a cell number format shows a date (date), a date with a time of
// day (dateTime), a time of day without a date (time), an elapsed duration
// such as [h]:mm:ss (duration), or none of them. `code` is the custom format code when
// the file defines one for `id`; built-in ids are known by number.
FormatHint classify_number_format(std::uint32_t id, std::optional<std::string_view> code);

}  // namespace vemra::formats
