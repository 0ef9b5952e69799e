#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "formats/zip_archive.h"

namespace vemra::formats {

// What one import may do and keep, whatever the file's size, counted as it
// goes so that a hostile file is refused at the first step past a limit
// instead of after it has been read whole. The counts stay readable after a
// refusal.
class ImportBudget {
 public:
  InflateBudget& inflate() { return inflate_; }

  // Work: a step for every element read and every cell stored or passed over,
  // more for work that grows with a text, such as moving a shared formula.
  std::expected<void, std::string> take_steps(std::uint64_t steps);
  // Work that grows with a text made or moved, such as copying a shared
  // formula or spelling out a run of spaces: a step for every
  // kTextBytesPerStep bytes, about what reading an element costs.
  std::expected<void, std::string> take_text_work(std::uint64_t bytes) {
    return take_steps(bytes / kTextBytesPerStep);
  }
  static constexpr std::uint64_t kTextBytesPerStep = 8;
  // The JSON text of the document's cells, as a stored cell replaces
  // `removed` bytes of it with `added`.
  std::expected<void, std::string> change_document_text(std::uint64_t removed, std::uint64_t added);
  // Gives back text counted for cells held a while, once they are stored.
  void release_document_text(std::uint64_t bytes) { document_text_bytes_ -= bytes; }
  // Room kept by the tables read before or beside the cells (shared strings,
  // formats, relationships, shared-formula anchors): an entry's bytes and
  // kTableEntryBytes for the entry itself, so empty entries count too.
  std::expected<void, std::string> keep_table_entry(std::uint64_t bytes);
  // Bytes the XML parser scanned, any it scanned again counted again.
  void count_scanned_bytes(std::uint64_t bytes) { scanned_bytes_ += bytes; }

  std::uint64_t steps_taken() const { return steps_; }
  std::uint64_t document_text_bytes() const { return document_text_bytes_; }
  std::uint64_t table_bytes() const { return table_bytes_; }
  std::uint64_t scanned_bytes() const { return scanned_bytes_; }

 private:
  InflateBudget inflate_{kMaxExpandedArchiveBytes};
  std::uint64_t steps_ = 0;
  std::uint64_t document_text_bytes_ = 0;
  std::uint64_t table_bytes_ = 0;
  std::uint64_t scanned_bytes_ = 0;
};

}  // namespace vemra::formats
