/*
 * Keeps running totals for one import and answers with the too-large message once a total passes
 * its limit; a total equal to the limit is still accepted.
 */
#include "formats/import_budget.h"

#include "formats/workbook_limits.h"

namespace vemra::formats {
namespace {

std::expected<void, std::string> within(std::uint64_t total, std::uint64_t limit) {
  if (total > limit) return std::unexpected(std::string(kWorkbookTooLargeMessage));
  return {};
}

}  // namespace

std::expected<void, std::string> ImportBudget::take_steps(std::uint64_t steps) {
  steps_ += steps;
  return within(steps_, kMaxImportSteps);
}

std::expected<void, std::string> ImportBudget::change_document_text(std::uint64_t removed,
                                                                    std::uint64_t added) {
  const std::uint64_t total = document_text_bytes_ - removed + added;
  // Stored only when it fits, unlike the other two counts, which keep a refused amount. With 100
  // bytes counted, replacing 30 by 50 gives 120.
  if (auto kept = within(total, kMaxDocumentTextBytes); !kept) return kept;
  document_text_bytes_ = total;
  return {};
}

std::expected<void, std::string> ImportBudget::keep_table_entry(std::uint64_t bytes) {
  table_bytes_ += bytes + kTableEntryBytes;
  return within(table_bytes_, kMaxTableBytes);
}

}  // namespace vemra::formats
