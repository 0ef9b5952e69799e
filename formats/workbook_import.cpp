#include "formats/workbook_import.h"

#include <new>

#include "formats/archive_validation.h"
#include "formats/ods_import.h"
#include "formats/xlsx_import.h"
#include "formats/zip_archive.h"

namespace vemra::formats {

Result<nlohmann::json> import_workbook(std::span<const std::uint8_t> bytes, std::string_view format,
                                       std::string_view title) {
  try {
    if (auto failed = validate_archive(bytes, format)) return Failure{*failed};
    if (format != "xlsx" && format != "ods") return Failure{"Unknown spreadsheet format."};
    auto archive = ZipArchive::open(bytes);
    if (!archive.ok()) return Failure{archive.error()};
    return format == "xlsx" ? import_xlsx_workbook(archive.value(), title)
                            : import_ods_workbook(archive.value(), title);
  } catch (const std::bad_alloc&) {
    return Failure{"There is not enough memory to open this workbook."};
  } catch (const std::exception& error) {
    return Failure{error.what()};
  }
}

}  // namespace vemra::formats
