#pragma once

#include <expected>
#include <string_view>

#include "formats/import_budget.h"
#include "formats/xml_stream.h"
#include "formats/zip_archive.h"

namespace vemra::formats {

// Streams the XML entry `name` of the archive through `handler`, inflating and
// parsing it under `budget`. A missing entry is reported with `missing_message`.
std::expected<void, std::string> parse_archive_xml(const ZipArchive& archive, std::string_view name,
                                                   ImportBudget& budget, XmlHandler& handler,
                                                   std::string_view missing_message);

}  // namespace vemra::formats
