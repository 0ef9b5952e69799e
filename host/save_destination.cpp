#include "host/save_destination.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "formats/utf8.h"
#include "host/file_name_rules.h"
#include "host/file_registry.h"
#include "host/os_error.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;
using formats::Failure;

struct SaveKind {
  std::string_view kind;
  std::string_view filter_name;
};

constexpr std::array<SaveKind, 4> kSaveKinds{{{"vtaly", "Vemra Tallomy Workbook"},
                                              {"xlsx", "Excel Workbook"},
                                              {"ods", "OpenDocument Spreadsheet"},
                                              {"csv", "CSV"}}};

constexpr std::array<std::string_view, 4> kKnownExtensions{"ods", "csv", "xlsx", "vtaly"};

enum class Found { Nothing, RegularFile, Other };

// Looks at the name itself, never through a symbolic link.
formats::Result<Found> look_at(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return Found::Nothing;
    return Failure{os_error_text(errno)};
  }
  return S_ISREG(info.st_mode) ? Found::RegularFile : Found::Other;
}

// The chosen path with its folder canonical and its file name as typed.
formats::Result<fs::path> chosen_path(const fs::path& local) {
  if (!local.has_parent_path() || !local.has_relative_path()) return Failure{kNoLocalFolder};
  std::error_code error;
  const fs::path folder = fs::canonical(local.parent_path(), error);
  if (error) return Failure{os_error_text(error.value())};
  const fs::path name = local.filename();
  if (name.empty() || name == "." || name == "..") return Failure{kInvalidFileName};
  return folder / name;
}

formats::Status check_not_protected(EditorState& state, const fs::path& target,
                                    const std::string& protect_token) {
  const auto entry = lookup_workbook(state, protect_token);
  if (!entry.ok()) return entry.error();
  const fs::path& protected_path = entry.value().path;
  std::error_code error;
  const fs::path canonical = fs::canonical(target, error);
  if (target == protected_path || (!error && canonical == protected_path)) {
    return kProtectedWorkbook;
  }
  return std::nullopt;
}

// The digest of an existing file that is to be replaced; none for a new file.
formats::Result<std::optional<ContentHash>> digest_of_existing(const fs::path& target) {
  const auto found = look_at(target);
  if (!found.ok()) return Failure{found.error()};
  if (found.value() == Found::Nothing) return std::optional<ContentHash>();
  if (found.value() == Found::Other) return Failure{kNotRegularTarget};
  const auto bytes = read_workbook_bytes(target);
  if (!bytes.ok()) return Failure{bytes.error()};
  return std::optional<ContentHash>(content_hash(bytes.value()));
}

}  // namespace

std::optional<shell::FileFilter> save_filter(const std::string& kind) {
  for (const SaveKind& known : kSaveKinds) {
    if (known.kind == kind) return shell::FileFilter{std::string(known.filter_name), {"*." + kind}};
  }
  return std::nullopt;
}

formats::Result<fs::path> resolve_save_path(const fs::path& chosen, const std::string& kind) {
  const std::string extension = lower_case_extension(chosen);
  if (extension == kind) return chosen;
  for (const std::string_view known : kKnownExtensions) {
    if (extension == known) {
      return Failure{"The selected format requires a file name ending in ." + kind + "."};
    }
  }
  fs::path target = chosen;
  target += "." + kind;
  // The dialog only confirmed the name as typed; a completed name must not
  // silently land on an existing file.
  const auto found = look_at(target);
  if (!found.ok()) return Failure{found.error()};
  if (found.value() != Found::Nothing) {
    return Failure{"The ." + kind +
                   " file already exists. Enter its full name so you can confirm replacement in "
                   "the save dialog."};
  }
  return target;
}

CommandResult pick_save(EditorState& state, shell::ShellContext& shell, const std::string& kind,
                        const std::string& title, const std::optional<std::string>& protect_token) {
  const auto filter = save_filter(kind);
  if (!filter) return CommandResult::fail(kUnknownSaveKind);
  const std::string suggested = suggested_file_name(title, kind);
  std::optional<std::string> picked;
  if (!shell.with_dialog([&](shell::DialogService& dialogs) {
        picked = dialogs.choose_file_to_save("", *filter, suggested);
      })) {
    return CommandResult::fail(shell::kDialogAlreadyOpen);
  }
  if (!picked) return CommandResult::ok(nullptr);

  const auto local = dialog_path_to_local(*picked);
  if (!local.ok()) return CommandResult::fail(local.error());
  const auto chosen = chosen_path(local.value());
  if (!chosen.ok()) return CommandResult::fail(chosen.error());
  const auto target = resolve_save_path(chosen.value(), kind);
  if (!target.ok()) return CommandResult::fail(target.error());
  // Replies carry paths as text.
  if (!formats::is_valid_utf8(target.value().native())) return CommandResult::fail(kPathNotUtf8);
  if (protect_token) {
    if (auto refused = check_not_protected(state, target.value(), *protect_token)) {
      return CommandResult::fail(*refused);
    }
  }
  // A completed name was already found free; only a name as typed may replace a file.
  std::optional<ContentHash> digest;
  if (target.value() == chosen.value()) {
    auto existing = digest_of_existing(target.value());
    if (!existing.ok()) return CommandResult::fail(existing.error());
    digest = existing.value();
  }
  const auto token = register_workbook(state, target.value(), true, digest);
  if (!token.ok()) return CommandResult::fail(token.error());
  return CommandResult::ok(
      {{"format", kind}, {"path", target.value().string()}, {"token", token.value()}});
}

}  // namespace vemra
