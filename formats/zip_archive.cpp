/*
 * Reads ZIP archives held in memory through libzip, with its handles owned by smart pointers. An
 * archive is opened over the caller's bytes, an entry is looked up by name to get its index, and
 * that index opens, measures or streams the entry. Streaming charges the inflated bytes to a
 * budget that the caller can share between entries. Failures inside libzip are answered with one
 * common message.
 */
#include "formats/zip_archive.h"

#include <array>

namespace vemra::formats {
namespace {

// Owns a zip_error_t for the calls that report through one.
class ZipError {
 public:
  ZipError() { zip_error_init(&error_); }
  ~ZipError() { zip_error_fini(&error_); }
  ZipError(const ZipError&) = delete;
  ZipError& operator=(const ZipError&) = delete;

  zip_error_t* get() { return &error_; }

 private:
  zip_error_t error_;
};

// The result converts to std::expected with any value type, so each function can return it
// directly.
std::unexpected<std::string> damaged() {
  return std::unexpected(std::string(kDamagedArchiveMessage));
}

struct ZipSourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};

constexpr std::size_t kReadChunkBytes = 64 * 1024;

}  // namespace

bool InflateBudget::consume(std::uint64_t bytes) {
  // Comparing before subtracting keeps the unsigned remainder from wrapping. With 100 left, a
  // request for 150 fails and leaves 0, so a later request for even 1 byte fails too.
  if (bytes > remaining_) {
    remaining_ = 0;
    return false;
  }
  remaining_ -= bytes;
  return true;
}

std::expected<std::size_t, std::string> ZipEntryReader::read(std::span<char> buffer) {
  const zip_int64_t count = zip_fread(file_.get(), buffer.data(), buffer.size());
  if (count < 0) return damaged();
  return static_cast<std::size_t>(count);
}

std::expected<ZipArchive, std::string> ZipArchive::open(std::span<const std::uint8_t> bytes) {
  // The reader takes no bytes as an archive still to be made.
  if (bytes.empty()) return damaged();
  ZipError error;
  std::unique_ptr<zip_source_t, ZipSourceFree> source(
      zip_source_buffer_create(bytes.data(), bytes.size(), 0, error.get()));
  if (!source) return damaged();
  // libzip takes the source over only if this succeeds; on failure the unique_ptr still frees it.
  zip_t* archive = zip_open_from_source(source.get(), ZIP_RDONLY, error.get());
  if (!archive) return damaged();
  source.release();  // the archive owns its source from here on
  return ZipArchive(std::unique_ptr<zip_t, ZipArchiveCloser>(archive));
}

std::uint64_t ZipArchive::entry_count() const {
  const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
  return count < 0 ? 0 : static_cast<std::uint64_t>(count);
}

std::optional<std::uint64_t> ZipArchive::find(std::string_view name) const {
  // libzip needs a terminated string, which a string_view does not promise.
  const std::string terminated(name);
  const zip_int64_t index = zip_name_locate(archive_.get(), terminated.c_str(), 0);
  if (index < 0) return std::nullopt;
  return static_cast<std::uint64_t>(index);
}

std::optional<std::uint64_t> ZipArchive::find_loosely(std::string_view name) const {
  // The exact match goes first, so that among names differing only in case the one asked for wins.
  if (auto exact = find(name)) return exact;
  const std::string terminated(name);
  const zip_int64_t index = zip_name_locate(archive_.get(), terminated.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return std::nullopt;
  return static_cast<std::uint64_t>(index);
}

std::expected<std::uint64_t, std::string> ZipArchive::declared_size(std::uint64_t index) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_.get(), index, 0, &stat) != 0) return damaged();
  // The size field holds a value only when its flag is set; an entry without a known size reports
  // 0.
  return (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
}

std::expected<ZipEntryReader, std::string> ZipArchive::open_entry(std::uint64_t index) const {
  zip_file_t* file = zip_fopen_index(archive_.get(), index, 0);
  if (!file) return damaged();
  return ZipEntryReader(std::unique_ptr<zip_file_t, ZipFileCloser>(file));
}

std::expected<void, std::string> ZipArchive::stream_entry(
    std::uint64_t index, InflateBudget& budget,
    const std::function<std::expected<void, std::string>(std::string_view)>& sink) const {
  auto reader = open_entry(index);
  if (!reader.has_value()) return std::unexpected(reader.error());
  std::array<char, kReadChunkBytes> chunk;
  for (;;) {
    auto count = reader.value().read(chunk);
    if (!count.has_value()) return std::unexpected(count.error());
    if (count.value() == 0) return {};
    // The budget is charged before the sink sees the chunk, so bytes over the limit are not passed
    // on. Earlier chunks have already been delivered when a later one fails.
    if (!budget.consume(count.value()))
      return std::unexpected(std::string(kExpandedTooLargeMessage));
    // The view points into the reused buffer, so the sink must copy whatever it keeps beyond the
    // call.
    if (auto taken = sink(std::string_view(chunk.data(), count.value())); !taken) return taken;
  }
}

}  // namespace vemra::formats
