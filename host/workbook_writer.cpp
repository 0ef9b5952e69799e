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

using formats::Failure;
using Bytes = std::vector<std::uint8_t>;

formats::Result<Bytes> bytes_to_write(const std::string& extension, const nlohmann::json& data,
                                      std::optional<std::string_view> bytes_base64) {
  if (extension == "xlsx") {
    if (data.is_null()) return Failure{kNoWorkbookData};
    return formats::export_xlsx(data);
  }
  if (!bytes_base64) return Failure{kNoFileData};
  // Bounded before decoding, so an oversize save allocates nothing.
  if (bytes_base64->size() > kMaxBase64Length) return Failure{kBase64TooLong};
  auto decoded = base64_decode(*bytes_base64);
  if (!decoded) return Failure{kNotBase64};
  return std::move(*decoded);
}

// The existing file read through the folder handle, so it is the file in the
// folder that will be written, whatever its path names by now.
formats::Result<WorkbookBytes> read_in_folder(const FolderHandle& folder, const std::string& name) {
  return read_workbook_bytes_at(folder.fd(), name);
}

// How the move may treat the target: replace the file the registry expects
// there, or only create a new one where nothing is expected.
formats::Result<Replace> check_target(const FolderHandle& folder, const std::string& name,
                                      const std::optional<ContentHash>& expected) {
  struct stat info {};
  if (::fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return Failure{os_error_text(errno)};
    if (expected) return Failure{kChangedOnDisk};
    return Replace::Never;
  }
  if (!S_ISREG(info.st_mode)) return Failure{kNoLongerRegular};
  auto existing = read_in_folder(folder, name);
  if (!existing.ok()) return Failure{existing.error()};
  if (!expected || content_hash(existing.value()) != *expected) return Failure{kChangedOnDisk};
  return Replace::Always;
}

formats::Result<FolderHandle> open_target_folder(const std::filesystem::path& target,
                                                 const std::optional<ContentHash>& expected) {
  if (!target.has_parent_path() || !target.has_filename()) return Failure{kMissingFolder};
  auto folder = FolderHandle::open(target.parent_path());
  if (auto* handle = std::get_if<FolderHandle>(&folder)) return std::move(*handle);
  const int error = std::get<int>(folder);
  // A vanished folder took the expected file with it.
  if (expected && (error == ENOENT || error == ENOTDIR)) return Failure{kChangedOnDisk};
  return Failure{os_error_text(error)};
}

}  // namespace

CommandResult write_workbook_file(EditorState& state, const std::string& token,
                                  const nlohmann::json& data,
                                  std::optional<std::string_view> bytes_base64) {
  // Held to the end: two writes never overlap, and the digest check below
  // sees what the previous write stored.
  const auto write_lock = state.write_lock.lock();

  const auto entry = lookup_workbook(state, token);
  if (!entry.ok()) return CommandResult::fail(entry.error());
  if (!entry.value().writable) return CommandResult::fail(kSourceIsReadOnly);
  const std::filesystem::path& target = entry.value().path;
  const std::string extension = lower_case_extension(target);

  const auto bytes = bytes_to_write(extension, data, bytes_base64);
  if (!bytes.ok()) return CommandResult::fail(bytes.error());
  if (extension != "csv") {
    if (auto refused = formats::validate_archive(bytes.value(), extension)) {
      return CommandResult::fail(*refused);
    }
  }

  const auto& expected = entry.value().content_hash;
  const auto folder = open_target_folder(target, expected);
  if (!folder.ok()) return CommandResult::fail(folder.error());
  const std::string name = target.filename().string();
  const auto replace = check_target(folder.value(), name, expected);
  if (!replace.ok()) return CommandResult::fail(replace.error());

  const std::string_view text(reinterpret_cast<const char*>(bytes.value().data()),
                              bytes.value().size());
  if (auto failure = write_file_atomically(folder.value(), name, text, replace.value())) {
    return CommandResult::fail(failure->at_move ? kPersistFailed + failure->text : failure->text);
  }
  if (auto lost = remember_written_hash(state, token, content_hash(bytes.value()))) {
    return CommandResult::fail(*lost);
  }
  return CommandResult::ok(nullptr);
}

}  // namespace vemra
