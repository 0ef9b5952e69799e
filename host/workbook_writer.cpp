#include "host/workbook_writer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "formats/archive_validation.h"
#include "formats/xlsx_export.h"
#include "host/atomic_file.h"
#include "host/base64.h"
#include "host/file_name_rules.h"
#include "host/file_registry.h"
#include "host/os_error.h"
#include "host/shell/bounded_json.h"

namespace vemra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes to write: made or decoded here, or the page's sealed file, which
// is written file to file and read only in parts or pieces, never copied
// into the host's memory whole.
using Content = std::variant<Bytes, shell::SealedBytes>;

// The document sent as its JSON text in a sealed file, read where the write
// runs, away from the window's thread.
std::expected<nlohmann::json, std::string> document_from(const shell::SealedBytes& sealed) {
  if (sealed.size() > kWorkbookSizeLimit) return std::unexpected(kBase64TooLong);
  const auto view = sealed.view();
  if (!view) return std::unexpected(os_error_text(view.error()));
  const auto bytes = view->bytes();
  auto parsed = shell::parse_bounded_json(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!parsed.ok() || !parsed.value.is_object()) return std::unexpected(kNotADocument);
  return std::move(parsed.value);
}

std::expected<Content, std::string> xlsx_content(const nlohmann::json& data, const FileData& file) {
  const auto* sealed = std::get_if<shell::SealedBytes>(&file);
  if (data.is_null() && !sealed) return std::unexpected(kNoWorkbookData);
  auto made = [&]() -> std::expected<std::vector<std::uint8_t>, std::string> {
    if (!data.is_null()) return formats::export_xlsx(data);
    auto sent = document_from(*sealed);
    if (!sent) return std::unexpected(sent.error());
    return formats::export_xlsx(*sent);
  }();
  if (!made) return std::unexpected(made.error());
  return std::move(made).value();
}

std::expected<Content, std::string> content_to_write(const std::string& extension,
                                                     const nlohmann::json& data,
                                                     const FileData& file) {
  if (extension == "xlsx") return xlsx_content(data, file);
  if (const auto* sealed = std::get_if<shell::SealedBytes>(&file)) {
    if (sealed->size() > kWorkbookSizeLimit) return std::unexpected(kBase64TooLong);
    return *sealed;
  }
  const auto* base64 = std::get_if<std::string_view>(&file);
  if (!base64) return std::unexpected(kNoFileData);
  // Bounded before decoding, so an oversize save allocates nothing.
  if (base64->size() > kMaxBase64Length) return std::unexpected(kBase64TooLong);
  auto decoded = base64_decode(*base64);
  if (!decoded) return std::unexpected(kNotBase64);
  return std::move(*decoded);
}

std::expected<void, std::string> validate(const Content& content, const std::string& extension) {
  if (const auto* made = std::get_if<Bytes>(&content)) {
    return formats::validate_archive(*made, extension);
  }
  // Only the archive's directory and entry headers are read through the view.
  const auto view = std::get<shell::SealedBytes>(content).view();
  if (!view) return std::unexpected(os_error_text(view.error()));
  return formats::validate_archive(view->bytes(), extension);
}

std::optional<std::string> write_content(const Content& content, int fd) {
  if (const auto* made = std::get_if<Bytes>(&content)) {
    return write_all(fd,
                     std::string_view(reinterpret_cast<const char*>(made->data()), made->size()));
  }
  const auto written = std::get<shell::SealedBytes>(content).write_to(fd);
  if (!written) return os_error_text(written.error());
  return std::nullopt;
}

std::expected<ContentHash, std::string> hash_of(const Content& content) {
  if (const auto* made = std::get_if<Bytes>(&content)) return content_hash(*made);
  return content_hash(std::get<shell::SealedBytes>(content));
}

// How the move may treat the target: replace the file the registry expects
// there, or only create a new one where nothing is expected.
std::expected<Replace, std::string> check_target(const FolderHandle& folder,
                                                 const std::string& name,
                                                 const std::optional<ContentHash>& expected) {
  struct stat info {};
  if (::fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return std::unexpected(os_error_text(errno));
    if (expected) return std::unexpected(kChangedOnDisk);
    return Replace::Never;
  }
  if (!S_ISREG(info.st_mode)) return std::unexpected(kNoLongerRegular);
  // Hashed through the folder handle, so it is the file in the folder that
  // will be written, whatever its path names by now.
  const auto existing = workbook_file_hash_at(folder.fd(), name);
  if (!existing.has_value()) return std::unexpected(existing.error());
  if (!expected || existing.value() != *expected) return std::unexpected(kChangedOnDisk);
  return Replace::Always;
}

std::expected<FolderHandle, std::string> open_target_folder(const std::filesystem::path& target) {
  if (!target.has_parent_path() || !target.has_filename()) return std::unexpected(kMissingFolder);
  auto folder = FolderHandle::open(target.parent_path());
  if (auto* handle = std::get_if<FolderHandle>(&folder)) return std::move(*handle);
  // A vanished folder is named as such (the system's own text), not as a changed file.
  return std::unexpected(os_error_text(std::get<int>(folder)));
}

}  // namespace

std::expected<nlohmann::json, std::string> write_workbook_file(EditorState& state,
                                                               const std::string& token,
                                                               const nlohmann::json& data,
                                                               FileData file) {
  // Held to the end: two writes never overlap, and the digest check below
  // sees what the previous write stored.
  const auto write_lock = state.write_lock.lock();

  const auto entry = lookup_workbook(state, token);
  if (!entry.has_value()) return std::unexpected(entry.error());
  if (!entry.value().writable) return std::unexpected(kSourceIsReadOnly);
  const std::filesystem::path& target = entry.value().path;
  const std::string extension = lower_case_extension(target);

  const auto content = content_to_write(extension, data, file);
  if (!content.has_value()) return std::unexpected(content.error());
  // Text files (CSV, the activity exports' JSON) are written as they come.
  if (extension != "csv" && extension != "json") {
    if (auto valid = validate(content.value(), extension); !valid) {
      return std::unexpected(valid.error());
    }
  }
  // Taken before the write, from the bytes that are written (sealed, so the same).
  const auto written_hash = hash_of(content.value());
  if (!written_hash.has_value()) return std::unexpected(written_hash.error());

  const auto& expected = entry.value().content_hash;
  const auto folder = open_target_folder(target);
  if (!folder.has_value()) return std::unexpected(folder.error());
  const std::string name = target.filename().string();
  const auto replace = check_target(folder.value(), name, expected);
  if (!replace.has_value()) return std::unexpected(replace.error());

  const auto fill = [&content](int fd) { return write_content(content.value(), fd); };
  if (auto failure = write_file_atomically(folder.value(), name, fill, replace.value())) {
    return std::unexpected(failure->at_move ? kPersistFailed + failure->text : failure->text);
  }
  if (auto kept = remember_written_hash(state, token, written_hash.value()); !kept) {
    return std::unexpected(kept.error());
  }
  return nullptr;
}

}  // namespace vemra
