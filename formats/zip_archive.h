#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <zip.h>

namespace vemra::formats {

struct ZipArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// How many bytes may still be inflated from one archive. Declared sizes can
// lie, so the bytes actually produced are counted against it.
class InflateBudget {
 public:
  explicit InflateBudget(std::uint64_t bytes) : remaining_(bytes) {}
  // False, leaving the budget spent, once more bytes arrive than remain.
  bool consume(std::uint64_t bytes);

 private:
  std::uint64_t remaining_;
};

// One entry opened for reading.
class ZipEntryReader {
 public:
  explicit ZipEntryReader(std::unique_ptr<zip_file_t, ZipFileCloser> file)
      : file_(std::move(file)) {}
  // Bytes read into `buffer` (0 at the end), or the reader's error text.
  std::expected<std::size_t, std::string> read(std::span<char> buffer);

 private:
  std::unique_ptr<zip_file_t, ZipFileCloser> file_;
};

// A read-only ZIP archive over bytes the caller keeps alive.
class ZipArchive {
 public:
  static std::expected<ZipArchive, std::string> open(std::span<const std::uint8_t> bytes);

  std::uint64_t entry_count() const;
  // The index of the entry with exactly this name.
  std::optional<std::uint64_t> find(std::string_view name) const;
  // Like find, but falls back to a match that ignores letter case.
  std::optional<std::uint64_t> find_loosely(std::string_view name) const;
  std::expected<std::uint64_t, std::string> declared_size(std::uint64_t index) const;
  std::expected<ZipEntryReader, std::string> open_entry(std::uint64_t index) const;

  // Feeds the entry's inflated bytes to `sink` in chunks, charging each to the
  // budget. The first failure (reader, budget or sink) ends it.
  std::expected<void, std::string> stream_entry(
      std::uint64_t index, InflateBudget& budget,
      const std::function<std::expected<void, std::string>(std::string_view)>& sink) const;

 private:
  explicit ZipArchive(std::unique_ptr<zip_t, ZipArchiveCloser> archive)
      : archive_(std::move(archive)) {}

  std::unique_ptr<zip_t, ZipArchiveCloser> archive_;
};

// What every failure of the ZIP reader answers: the reader's own words name
// its states ("No such file" for an entry it cannot open, "Zip archive
// inconsistent"), which mislead whoever chose the file.
inline constexpr std::string_view kDamagedArchiveMessage =
    "The file is damaged or is not a workbook.";

// Limit on the bytes inflated from one workbook archive, also the limit on the
// sum of the sizes its entries declare.
inline constexpr std::uint64_t kMaxExpandedArchiveBytes = 201'326'592;
inline constexpr std::string_view kExpandedTooLargeMessage =
    "The expanded workbook archive is too large.";

}  // namespace vemra::formats
