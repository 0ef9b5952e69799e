/*
 * Turns the bytes of a workbook file into the workbook document, either as a JSON value or as text
 * written to a stream. Both ways go through read_cells, which checks the archive, opens it and
 * hands it to the importer for its format, with an ImportBudget passed along. Standard exceptions
 * thrown on the way become the same kind of error message that the steps return themselves.
 */
#include "formats/workbook_import.h"

#include <new>

#include "formats/archive_validation.h"
#include "formats/imported_workbook.h"
#include "formats/ods_import.h"
#include "formats/xlsx_import.h"
#include "formats/zip_archive.h"

namespace vemra::formats {
namespace {

std::expected<ImportedWorkbook, std::string> read_cells(std::span<const std::uint8_t> bytes,
                                                        std::string_view format,
                                                        ImportBudget& budget) {
  // Validation comes before the archive is opened, so a file it refuses never reaches an importer.
  if (auto checked = validate_archive(bytes, format); !checked)
    return std::unexpected(checked.error());
  if (format != "xlsx" && format != "ods") return std::unexpected("Unknown spreadsheet format.");
  auto archive = ZipArchive::open(bytes);
  if (!archive.has_value()) return std::unexpected(archive.error());
  return format == "xlsx" ? import_xlsx_workbook(archive.value(), budget)
                          : import_ods_workbook(archive.value(), budget);
}

// The message for the exception being handled.
std::string message_of_current_exception() {
  // Rethrows the exception in flight to sort it by type, so this may be called only from inside a
  // catch block; with no exception in flight, throw ends the program.
  try {
    // bad_alloc must be caught before std::exception, its base, or its own message would never be
    // chosen.
    throw;
  } catch (const std::bad_alloc&) {
    return "There is not enough memory to open this workbook.";
  } catch (const std::exception& error) {
    return error.what();
  }
}

}  // namespace

std::expected<nlohmann::json, std::string> import_workbook(std::span<const std::uint8_t> bytes,
                                                           std::string_view format,
                                                           std::string_view title) {
  // For callers that don't need the counts: this budget is gone when the call returns.
  ImportBudget budget;
  return import_workbook(bytes, format, title, budget);
}

std::expected<nlohmann::json, std::string> import_workbook(std::span<const std::uint8_t> bytes,
                                                           std::string_view format,
                                                           std::string_view title,
                                                           ImportBudget& budget) {
  try {
    auto cells = read_cells(bytes, format, budget);
    if (!cells.has_value()) return std::unexpected(cells.error());
    // The cells are given up to the conversion, since nothing here uses them afterwards.
    return std::move(cells).value().to_document(title);
  } catch (const std::exception&) {
    return std::unexpected(message_of_current_exception());
  }
}

std::expected<void, std::string> write_imported_workbook(std::span<const std::uint8_t> bytes,
                                                         std::string_view format,
                                                         std::string_view title,
                                                         std::ostream& out) {
  try {
    ImportBudget budget;
    auto cells = read_cells(bytes, format, budget);
    // Returns before the stream is touched, so a file that can't be read leaves no output.
    if (!cells.has_value()) return std::unexpected(cells.error());
    std::move(cells).value().write_document(title, out);
    // A stream by default records a failed write in its state instead of throwing, so without this
    // test a full disk could pass for success.
    if (!out) return std::unexpected("The workbook document could not be written.");
    return {};
  } catch (const std::exception&) {
    return std::unexpected(message_of_current_exception());
  }
}

}  // namespace vemra::formats
