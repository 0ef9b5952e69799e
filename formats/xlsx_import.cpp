/*
 * Turns an opened XLSX archive into an ImportedWorkbook by following relationships: from the
 * package root to the workbook part, and from there to shared strings, styles, cell metadata and
 * worksheets. One ImportBudget is passed to every reading step, and a failure while reading the
 * workbook's own content returns a message instead of a partial workbook. The lookup tables must
 * be complete before the first worksheet is read, because the sheet reader gets them through one
 * shared context. Defined names are added after the sheets, and the parts that only feed the list
 * of what is left out come last.
 */
#include "formats/xlsx_import.h"

#include <algorithm>

#include "formats/imported_workbook.h"
#include "formats/workbook_limits.h"
#include "formats/xlsx_formula.h"
#include "formats/xlsx_parts.h"
#include "formats/xlsx_parts_left_out.h"
#include "formats/xlsx_sheet.h"

namespace vemra::formats {
namespace {

constexpr std::string_view kNoWorkbookPart = "The XLSX file has no workbook part.";

// Positions in the target vector can differ from listed_at because other kinds of sheet are
// dropped. For a list of data, chart, data, the second target sits at index 1 and has listed_at 2.
struct WorksheetTarget {
  std::string name;
  std::string entry;
  // Its position in the workbook's sheet list, chart sheets included.
  std::size_t listed_at;
};

std::expected<std::vector<WorksheetTarget>, std::string> worksheet_targets(
    const XlsxWorkbookPart& workbook, const XlsxRelationships& relationships) {
  std::vector<WorksheetTarget> targets;
  for (std::size_t at = 0; at < workbook.sheets.size(); ++at) {
    const XlsxSheetEntry& sheet = workbook.sheets[at];
    // External relationships and those without an Id or Target were never stored, so a sheet
    // pointing at one of them also fails the import here.
    const auto found = relationships.find(sheet.relationship_id);
    if (found == relationships.end()) {
      return std::unexpected("The XLSX file is missing the worksheet " + sheet.name + ".");
    }
    // Chart sheets and macro sheets hold no cells.
    const std::string_view type = found->second.type;
    // Only the end of the type is compared, since the transitional and strict URIs differ before
    // it.
    if (!type.ends_with("/worksheet")) continue;
    targets.push_back({sheet.name, found->second.target, at});
  }
  return targets;
}

// The workbook's defined names, a name local to a sheet by the position of
// that sheet among those imported.
std::expected<void, std::string> add_defined_names(const XlsxWorkbookPart& workbook,
                                                   const std::vector<WorksheetTarget>& targets,
                                                   ImportedWorkbook& imported) {
  for (const XlsxDefinedName& defined : workbook.defined_names) {
    ImportedName name{.name = defined.name,
                      .formula = remove_xlsx_name_prefixes(defined.text),
                      .description = defined.comment};
    if (defined.local_sheet) {
      // localSheetId counts the workbook's full sheet list, so it is translated through listed_at.
      // With targets listed at 0 and 2, a local sheet of 2 gives scope 1, while 1 finds no target
      // and marks the scope as missing.
      const auto target =
          std::ranges::find(targets, *defined.local_sheet, &WorksheetTarget::listed_at);
      if (target == targets.end()) {
        name.scope_missing = true;
      } else {
        name.scope = static_cast<std::size_t>(target - targets.begin());
      }
    }
    if (auto added = imported.add_defined_name(std::move(name)); !added) return added;
  }
  return {};
}

}  // namespace

std::expected<ImportedWorkbook, std::string> import_xlsx_workbook(const ZipArchive& archive,
                                                                  ImportBudget& budget) {
  // The package has no source part, so the empty source resolves targets from the archive root. A
  // missing entry gives an empty table, which then ends in the kNoWorkbookPart message.
  auto package = read_xlsx_relationships(archive, "_rels/.rels", "", budget);
  if (!package.has_value()) return std::unexpected(package.error());
  const XlsxRelationship* office_document =
      find_relationship_of_type(package.value(), "officeDocument");
  if (!office_document) return std::unexpected(std::string(kNoWorkbookPart));
  // This refers into package, which has to stay alive and unchanged while the entry name is in
  // use.
  const std::string& workbook_entry = office_document->target;

  auto workbook = read_xlsx_workbook_part(archive, workbook_entry, budget);
  if (!workbook.has_value()) return std::unexpected(workbook.error());
  auto relationships = read_xlsx_relationships(archive, relationships_entry_of(workbook_entry),
                                               workbook_entry, budget);
  if (!relationships.has_value()) return std::unexpected(relationships.error());
  auto targets = worksheet_targets(workbook.value(), relationships.value());
  if (!targets.has_value()) return std::unexpected(targets.error());
  // The workbook handler already stops an overlong sheet list, but the lower bound can only be
  // checked here, once sheets without cells are gone.
  if (targets.value().size() < kMinWorksheets || targets.value().size() > kMaxWorksheets) {
    return std::unexpected(std::string(kWorksheetCountMessage));
  }

  ImportedWorkbook imported(budget);
  // Shared strings, styles and metadata are optional: without a relationship the import goes on
  // with an empty table. A relationship whose part fails to read ends the import.
  if (const auto* part = find_relationship_of_type(relationships.value(), "sharedStrings")) {
    if (auto read = read_xlsx_shared_strings(archive, part->target, budget, imported); !read) {
      return std::unexpected(read.error());
    }
  }
  XlsxPartsLeftOut parts(budget, imported.parts_left_out());
  std::vector<FormatHint> hints;
  if (const auto* part = find_relationship_of_type(relationships.value(), "styles")) {
    auto read = read_xlsx_cell_formats(archive, part->target, budget);
    if (!read.has_value()) return std::unexpected(read.error());
    hints = std::move(read->hints);
    parts.set_cell_formats(std::move(read->shows));
  }

  std::vector<bool> dynamic_arrays;
  if (const auto* part = find_relationship_of_type(relationships.value(), "sheetMetadata")) {
    auto read = read_xlsx_dynamic_array_metadata(archive, part->target, budget);
    if (!read.has_value()) return std::unexpected(read.error());
    dynamic_arrays = std::move(read).value();
  }

  const XlsxSheetContext context{imported.shared_texts(), hints, dynamic_arrays, parts,
                                 workbook.value().date1904};
  // Sheets begin in target order, which keeps the scope index computed in add_defined_names equal
  // to the sheet's position in the import.
  for (const WorksheetTarget& target : targets.value()) {
    if (auto begun = imported.begin_sheet(target.name); !begun)
      return std::unexpected(begun.error());
    if (auto read = read_xlsx_worksheet(archive, target.entry, context, budget, imported); !read) {
      return std::unexpected(read.error());
    }
  }
  if (auto added = add_defined_names(workbook.value(), targets.value(), imported); !added) {
    return std::unexpected(added.error());
  }
  // The parts read only to name what is left out come last: a budget they
  // spend takes nothing from the workbook.
  parts.add_workbook_parts(workbook.value());
  for (const WorksheetTarget& target : targets.value())
    parts.read_sheet_relations(archive, target.entry);
  // Core properties hang off the package root, so they are looked up in package and not in the
  // workbook's relationships.
  if (const auto* core = find_relationship_of_type(package.value(), "core-properties")) {
    parts.read_core_properties(archive, core->target);
  }
  return imported;
}

}  // namespace vemra::formats
