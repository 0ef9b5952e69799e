#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace vemra::formats {

// The workbook part's definedNames element for the document's `namedRanges`
// (names of a range and names of a formula, of workbook or worksheet scope),
// or the empty text when none can be written. A name the file format does
// not accept, a name of a sheet the document lacks and a repeat of a name in
// the same scope are left out.
std::string xlsx_defined_names(const nlohmann::json& document);

}  // namespace vemra::formats
