/*
 * Carries a save from the dialog to a registered token. In pick_save the chosen path is made
 * local, its folder made canonical and its extension settled; it is then checked for UTF-8,
 * against the protected workbook and for what it would replace. A failing step ends with an error
 * text, and registration comes last, so a refused choice leaves no token behind. Existence is
 * judged on the name itself, so a symbolic link counts as something already there.
 */
#include "host/save_destination.h"

#include <fcntl.h>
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

// One row for each accepted kind. `kind` is both the text callers pass and the file extension
// without its dot; `filter_name` labels the dialog's filter.
struct SaveKind {
  std::string_view kind;
  std::string_view filter_name;
};

// JSON is for the activity exports, which go through the same save dialog.
constexpr std::array<SaveKind, 5> kSaveKinds{{{"vtaly", "Vemra Tallomy Workbook"},
                                              {"xlsx", "Excel Workbook"},
                                              {"ods", "OpenDocument Spreadsheet"},
                                              {"csv", "CSV"},
                                              {"json", "JSON"}}};

// Must cover the kinds in kSaveKinds; for a kind left out, resolve_save_path would append a second
// extension instead of refusing the name.
constexpr std::array<std::string_view, 5> kKnownExtensions{"ods", "csv", "xlsx", "vtaly", "json"};

// `Other` covers folders, devices and symbolic links, even links to regular files.
enum class Found { Nothing, RegularFile, Other };

// Looks at the name itself, never through a symbolic link.
std::expected<Found, std::string> look_at(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return Found::Nothing;
    return std::unexpected(os_error_text(errno));
  }
  return S_ISREG(info.st_mode) ? Found::RegularFile : Found::Other;
}

// The chosen path with its folder canonical and its file name as typed.
std::expected<fs::path, std::string> chosen_path(const fs::path& local) {
  // Both a folder and something below the root are needed: "a.csv" alone and "/" stop here.
  if (!local.has_parent_path() || !local.has_relative_path())
    return std::unexpected(kNoLocalFolder);
  std::error_code error;
  const fs::path folder = fs::canonical(local.parent_path(), error);
  if (error) return std::unexpected(os_error_text(error.value()));
  // Only the folder is resolved. The name may not exist yet, and if it is a link, look_at must
  // still be able to see that.
  const fs::path name = local.filename();
  if (name.empty() || name == "." || name == "..") return std::unexpected(kInvalidFileName);
  return folder / name;
}

std::expected<void, std::string> check_not_protected(EditorState& state, const fs::path& target,
                                                     const std::string& protect_token) {
  const auto entry = lookup_workbook(state, protect_token);
  if (!entry.has_value()) return std::unexpected(entry.error());
  const fs::path& protected_path = entry.value().path;
  std::error_code error;
  // Catches a link that leads to the protected file. A target that does not exist yet makes
  // canonical fail, which is no refusal: the direct comparison then decides alone.
  const fs::path canonical = fs::canonical(target, error);
  if (target == protected_path || (!error && canonical == protected_path)) {
    return std::unexpected(kProtectedWorkbook);
  }
  return {};
}

// The digest of an existing file that is to be replaced; none for a new file.
std::expected<std::optional<ContentHash>, std::string> digest_of_existing(const fs::path& target) {
  const auto found = look_at(target);
  if (!found.has_value()) return std::unexpected(found.error());
  if (found.value() == Found::Nothing) return std::optional<ContentHash>();
  if (found.value() == Found::Other) return std::unexpected(kNotRegularTarget);
  const auto digest = workbook_file_hash_at(AT_FDCWD, target);
  if (!digest.has_value()) return std::unexpected(digest.error());
  return std::optional<ContentHash>(digest.value());
}

}  // namespace

std::optional<shell::FileFilter> save_filter(const std::string& kind) {
  for (const SaveKind& known : kSaveKinds) {
    if (known.kind == kind) return shell::FileFilter{std::string(known.filter_name), {"*." + kind}};
  }
  return std::nullopt;
}

std::expected<fs::path, std::string> resolve_save_path(const fs::path& chosen,
                                                       const std::string& kind) {
  const std::string extension = lower_case_extension(chosen);
  // For the kind "xlsx", "Q1.XLSX" is kept, "Q1.csv" is refused, and "Q1.2024" becomes
  // "Q1.2024.xlsx": an unknown extension is taken as part of the name.
  if (extension == kind) return chosen;
  for (const std::string_view known : kKnownExtensions) {
    if (extension == known) {
      return std::unexpected("The selected format requires a file name ending in ." + kind + ".");
    }
  }
  fs::path target = chosen;
  target += "." + kind;
  // The dialog only confirmed the name as typed; a completed name must not
  // silently land on an existing file.
  const auto found = look_at(target);
  if (!found.has_value()) return std::unexpected(found.error());
  // Whatever has the name counts, even a folder or a dangling link.
  if (found.value() != Found::Nothing) {
    return std::unexpected(
        "The ." + kind +
        " file already exists. Enter its full name so you can confirm replacement in "
        "the save dialog.");
  }
  return target;
}

std::expected<nlohmann::json, std::string> pick_save(
    EditorState& state, shell::ShellContext& shell, const std::string& kind,
    const std::string& title, const std::optional<std::string>& protect_token) {
  // Settled before the dialog opens; resolve_save_path does not check the kind itself.
  const auto filter = save_filter(kind);
  if (!filter) return std::unexpected(kUnknownSaveKind);
  const std::string suggested = suggested_file_name(title, kind);
  // Filled by the callback and read right after with_dialog, so the callback has to run before
  // that call returns.
  std::optional<std::string> picked;
  if (!shell.with_dialog([&](shell::DialogService& dialogs) {
        picked = dialogs.choose_file_to_save("", *filter, suggested);
      })) {
    return std::unexpected(shell::kDialogAlreadyOpen);
  }
  if (!picked) return nullptr;

  const auto local = dialog_path_to_local(*picked);
  if (!local.has_value()) return std::unexpected(local.error());
  const auto chosen = chosen_path(local.value());
  if (!chosen.has_value()) return std::unexpected(chosen.error());
  const auto target = resolve_save_path(chosen.value(), kind);
  if (!target.has_value()) return std::unexpected(target.error());
  // Replies carry paths as text.
  if (!formats::is_valid_utf8(target.value().native())) return std::unexpected(kPathNotUtf8);
  if (protect_token) {
    if (auto allowed = check_not_protected(state, target.value(), *protect_token); !allowed) {
      return std::unexpected(allowed.error());
    }
  }
  // A completed name was already found free; only a name as typed may replace a file.
  std::optional<ContentHash> digest;
  if (target.value() == chosen.value()) {
    auto existing = digest_of_existing(target.value());
    if (!existing.has_value()) return std::unexpected(existing.error());
    // Still empty when the typed name is new, so a digest is registered only for a file that is to
    // be replaced.
    digest = existing.value();
  }
  const auto token = register_workbook(state, target.value(), true, digest);
  if (!token.has_value()) return std::unexpected(token.error());
  return nlohmann::json{
      {"format", kind}, {"path", target.value().string()}, {"token", token.value()}};
}

}  // namespace vemra
