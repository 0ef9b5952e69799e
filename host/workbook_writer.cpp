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

namespace vemra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes to write: made or decoded here, or the page's own, not copied.
struct BytesToWrite {
  Bytes made;
  std::span<const std::uint8_t> view;
};

BytesToWrite own_bytes(Bytes bytes) {
  BytesToWrite result{std::move(bytes), {}};
  result.view = result.made;
  return result;
}

std::expected<BytesToWrite, std::string> bytes_to_write(const std::string& extension,
                                                        const nlohmann::json& data,
                                                        const FileData& file) {
  if (extension == "xlsx") {
    if (data.is_null()) return std::unexpected(kNoWorkbookData);
    auto made = formats::export_xlsx(data);
    if (!made) return std::unexpected(made.error());
    return own_bytes(std::move(made).value());
  }
  if (const auto* bytes = std::get_if<std::span<const std::uint8_t>>(&file)) {
    if (bytes->size() > kWorkbookSizeLimit) return std::unexpected(kBase64TooLong);
    return BytesToWrite{{}, *bytes};
  }
  const auto* base64 = std::get_if<std::string_view>(&file);
  if (!base64) return std::unexpected(kNoFileData);
  // Bounded before decoding, so an oversize save allocates nothing.
  if (base64->size() > kMaxBase64Length) return std::unexpected(kBase64TooLong);
  auto decoded = base64_decode(*base64);
  if (!decoded) return std::unexpected(kNotBase64);
  return own_bytes(std::move(*decoded));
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

std::expected<FolderHandle, std::string> open_target_folder(
    const std::filesystem::path& target, const std::optional<ContentHash>& expected) {
  if (!target.has_parent_path() || !target.has_filename()) return std::unexpected(kMissingFolder);
  auto folder = FolderHandle::open(target.parent_path());
  if (auto* handle = std::get_if<FolderHandle>(&folder)) return std::move(*handle);
  const int error = std::get<int>(folder);
  // A vanished folder took the expected file with it.
  if (expected && (error == ENOENT || error == ENOTDIR)) return std::unexpected(kChangedOnDisk);
  return std::unexpected(os_error_text(error));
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

  const auto to_write = bytes_to_write(extension, data, file);
  if (!to_write.has_value()) return std::unexpected(to_write.error());
  const auto bytes = to_write.value().view;
  if (extension != "csv") {
    if (auto valid = formats::validate_archive(bytes, extension); !valid) {
      return std::unexpected(valid.error());
    }
  }

  const auto& expected = entry.value().content_hash;
  const auto folder = open_target_folder(target, expected);
  if (!folder.has_value()) return std::unexpected(folder.error());
  const std::string name = target.filename().string();
  const auto replace = check_target(folder.value(), name, expected);
  if (!replace.has_value()) return std::unexpected(replace.error());

  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (auto failure = write_file_atomically(folder.value(), name, text, replace.value())) {
    return std::unexpected(failure->at_move ? kPersistFailed + failure->text : failure->text);
  }
  if (auto kept = remember_written_hash(state, token, content_hash(bytes)); !kept) {
    return std::unexpected(kept.error());
  }
  return nullptr;
}

}  // namespace vemra
