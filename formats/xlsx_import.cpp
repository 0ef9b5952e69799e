#include "formats/xlsx_import.h"

#include "formats/imported_workbook.h"
#include "formats/workbook_limits.h"
#include "formats/xlsx_parts.h"
#include "formats/xlsx_sheet.h"

namespace vemra::formats {
namespace {

constexpr std::string_view kNoWorkbookPart = "The XLSX file has no workbook part.";

struct WorksheetTarget {
  std::string name;
  std::string entry;
};

Result<std::vector<WorksheetTarget>> worksheet_targets(const XlsxWorkbookPart& workbook,
                                                       const XlsxRelationships& relationships) {
  std::vector<WorksheetTarget> targets;
  for (const XlsxSheetEntry& sheet : workbook.sheets) {
    const auto found = relationships.find(sheet.relationship_id);
    if (found == relationships.end()) {
      return Failure{"The XLSX file is missing the worksheet " + sheet.name + "."};
    }
    // Chart sheets and macro sheets hold no cells.
    const std::string_view type = found->second.type;
    if (!type.ends_with("/worksheet")) continue;
    targets.push_back({sheet.name, found->second.target});
  }
  return targets;
}

}  // namespace

Result<ImportedWorkbook> import_xlsx_workbook(const ZipArchive& archive) {
  InflateBudget budget(kMaxExpandedArchiveBytes);
  auto package = read_xlsx_relationships(archive, "_rels/.rels", "", budget);
  if (!package.ok()) return Failure{package.error()};
  const XlsxRelationship* office_document =
      find_relationship_of_type(package.value(), "officeDocument");
  if (!office_document) return Failure{std::string(kNoWorkbookPart)};
  const std::string& workbook_entry = office_document->target;

  auto workbook = read_xlsx_workbook_part(archive, workbook_entry, budget);
  if (!workbook.ok()) return Failure{workbook.error()};
  auto relationships = read_xlsx_relationships(archive, relationships_entry_of(workbook_entry),
                                               workbook_entry, budget);
  if (!relationships.ok()) return Failure{relationships.error()};
  auto targets = worksheet_targets(workbook.value(), relationships.value());
  if (!targets.ok()) return Failure{targets.error()};
  if (targets.value().size() < kMinWorksheets || targets.value().size() > kMaxWorksheets) {
    return Failure{std::string(kWorksheetCountMessage)};
  }

  ImportedWorkbook imported;
  if (const auto* part = find_relationship_of_type(relationships.value(), "sharedStrings")) {
    auto read = read_xlsx_shared_strings(archive, part->target, budget);
    if (!read.ok()) return Failure{read.error()};
    imported.keep_shared_texts(std::move(read).value());
  }
  std::vector<FormatHint> hints;
  if (const auto* part = find_relationship_of_type(relationships.value(), "styles")) {
    auto read = read_xlsx_cell_format_hints(archive, part->target, budget);
    if (!read.ok()) return Failure{read.error()};
    hints = std::move(read).value();
  }

  const XlsxSheetContext context{imported.shared_texts(), hints, workbook.value().date1904};
  for (const WorksheetTarget& target : targets.value()) {
    imported.begin_sheet(target.name);
    if (auto failed = read_xlsx_worksheet(archive, target.entry, context, budget, imported)) {
      return Failure{*failed};
    }
  }
  return imported;
}

}  // namespace vemra::formats
