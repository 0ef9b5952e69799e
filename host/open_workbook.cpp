#include "host/open_workbook.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "formats/archive_validation.h"
#include "formats/utf8.h"
#include "formats/workbook_format.h"
#include "formats/workbook_import.h"
#include "formats/zip_archive.h"
#include "formats/zip_stored_ranges.h"
#include "host/file_registry.h"
#include "host/os_error.h"
#include "host/recent_workbooks.h"
#include "host/shell/memory_file.h"

namespace vemra {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUnknownExtension = "Open an ODS, XLSX or VTALY workbook.";
constexpr const char* kPathNotUtf8 =
    "The workbook's location is not valid UTF-8 text. Rename the file or its folder and open it "
    "again.";
constexpr const char* kNotInRecentList = "Choose a workbook from the recent files list.";
constexpr const char* kLocationChanged =
    "The workbook location changed. Open it using the file dialog.";
constexpr const char* kUntitled = "Workbook";
// Smaller entries the page hashes itself: copying them costs it little.
constexpr std::uint64_t kDigestedEntryBytes = 65'536;

// "*.[oO][dD][sS]": GTK patterns match letter case exactly.
std::string any_case_pattern(std::string_view extension) {
  std::string pattern = "*.";
  for (const char c : extension) {
    const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    pattern += std::string("[") + c + upper + "]";
  }
  return pattern;
}

std::expected<fs::path, std::string> canonical_path(const fs::path& path) {
  std::error_code error;
  auto resolved = fs::canonical(path, error);
  if (error) return std::unexpected(os_error_text(error.value()));
  return resolved;
}

std::string import_title(const fs::path& canonical) {
  const auto stem = canonical.stem().string();
  return stem.empty() ? kUntitled : stem;
}

// The SHA-256 of each large entry's stored data in the sealed bytes the page
// gets (`bytes`: their view), so the page need not copy an entry to hash it.
// The entries are read in pieces, not through the view, so their pages do
// not come into the host; one that cannot be read is left to the page.
nlohmann::json stored_digests(const shell::SealedBytes& file, std::span<const std::uint8_t> bytes) {
  nlohmann::json digests = nlohmann::json::array();
  for (const auto& range : formats::zip_stored_ranges(bytes)) {
    if (range.size < kDigestedEntryBytes) continue;
    const auto hash = content_hash(file, range.offset, range.size);
    if (!hash) continue;
    nlohmann::json digest = nlohmann::json::object();  // keys kept in byte order
    digest["offset"] = range.offset;
    digest["sha256"] = hex_text(hash.value());
    digest["size"] = range.size;
    digests.push_back(std::move(digest));
  }
  return digests;
}

// A file the archive reader cannot read is refused by its name, as the user
// chose it: the page tells that refusal in its own language.
std::string naming_the_file(const fs::path& canonical, const std::string& message) {
  if (message != formats::kDamagedArchiveMessage) return message;
  return "The file “" + canonical.filename().string() + "” is damaged or is not a workbook.";
}

// The text in a sealed memory file, the form bytes take to the page.
std::expected<shell::SealedBytes, std::string> document_bytes(std::string text) {
  auto file = shell::sealed_memory_file(
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!file.has_value()) return std::unexpected(file.error());
  auto sealed = shell::SealedBytes::adopt(std::move(file).value());
  if (!sealed) return std::unexpected(os_error_text(EINVAL));
  return std::move(*sealed);
}

}  // namespace

shell::FileFilter workbook_open_filter() {
  return {"Spreadsheets",
          {any_case_pattern("ods"), any_case_pattern("xlsx"), any_case_pattern("vtaly")}};
}

OpenReply open_workbook_file(EditorState& state, const fs::path& path) {
  const auto canonical = canonical_path(path);
  if (!canonical.has_value()) return std::unexpected(canonical.error());
  const std::string& location = canonical.value().native();
  if (!formats::is_valid_utf8(location)) return std::unexpected(kPathNotUtf8);
  // The resolved name decides: a link named like a workbook may point anywhere.
  const auto format = formats::format_from_path(location);
  if (!format) return std::unexpected(kUnknownExtension);
  // Read once into a sealed file: what is hashed and checked is what the page gets.
  auto file = read_workbook_file(canonical.value());
  if (!file.has_value()) return std::unexpected(file.error());
  const auto digest = content_hash(file.value());
  if (!digest.has_value()) return std::unexpected(digest.error());
  // Only the parts read through it come into the host's memory: for a
  // package, the archive's directory.
  const auto view = file.value().view();
  if (!view.has_value()) return std::unexpected(os_error_text(view.error()));
  const auto bytes = view.value().bytes();

  if (*format == "vtaly") {
    if (auto valid = formats::validate_archive(bytes, *format); !valid) {
      return std::unexpected(naming_the_file(canonical.value(), valid.error()));
    }
    const auto token = register_workbook(state, canonical.value(), true, digest.value());
    if (!token.has_value()) return std::unexpected(token.error());
    nlohmann::json reply = nlohmann::json::object();  // keys kept in byte order
    reply["format"] = *format;
    reply["path"] = location;
    reply["requiresCopy"] = false;
    reply["storedDigests"] = stored_digests(file.value(), bytes);
    reply["token"] = token.value();
    return shell::JsonWithBytes{std::move(reply), {{"packageBytes", std::move(file).value()}}};
  }
  // The document's JSON text, as the importer writes it (never held whole as
  // a JSON tree), travels as bytes beside the reply: a text of tens of MB
  // inside the reply would hold up the window's thread while it is passed on.
  std::ostringstream text;
  const auto written =
      formats::write_imported_workbook(bytes, *format, import_title(canonical.value()), text);
  if (!written) return std::unexpected(naming_the_file(canonical.value(), written.error()));
  auto document = document_bytes(std::move(text).str());
  if (!document.has_value()) return std::unexpected(document.error());
  const auto token = register_workbook(state, canonical.value(), false, digest.value());
  if (!token.has_value()) return std::unexpected(token.error());
  nlohmann::json reply = nlohmann::json::object();  // keys kept in byte order
  reply["format"] = *format;
  reply["path"] = location;
  reply["requiresCopy"] = true;
  reply["token"] = token.value();
  return shell::JsonWithBytes{std::move(reply), {{"documentBytes", std::move(document).value()}}};
}

OpenReply pick_workbook(EditorState& state, shell::ShellContext& shell) {
  std::optional<std::string> chosen;
  if (!shell.with_dialog([&](shell::DialogService& dialogs) {
        chosen = dialogs.choose_file_to_open("", workbook_open_filter());
      })) {
    return std::unexpected(shell::kDialogAlreadyOpen);
  }
  if (!chosen) return nullptr;
  const auto local = dialog_path_to_local(*chosen);
  if (!local.has_value()) return std::unexpected(local.error());
  return open_workbook_file(state, local.value());
}

OpenReply open_recent_workbook(EditorState& state, shell::ShellContext& shell,
                               const std::string& path) {
  const auto list_path = recent_workbooks_path(shell);
  if (!list_path.has_value()) return std::unexpected(list_path.error());
  const auto listed = load_recent_workbooks(list_path.value());
  if (!listed.has_value()) return std::unexpected(listed.error());
  const auto& paths = listed.value();
  if (std::none_of(paths.begin(), paths.end(),
                   [&](const std::string& entry) { return same_path(entry, path); })) {
    return std::unexpected(kNotInRecentList);
  }
  const auto canonical = canonical_path(path);
  if (!canonical.has_value()) return std::unexpected(canonical.error());
  // A listed path that now resolves elsewhere (a link put in its place) is not followed.
  if (!same_path(canonical.value().native(), path)) return std::unexpected(kLocationChanged);
  return open_workbook_file(state, path);
}

OpenReply launch_workbook(EditorState& state) {
  std::optional<std::string> taken;
  {
    auto held = state.launch_path.lock();
    taken = std::exchange(*held, std::nullopt);
  }
  // Taken before opening, so a failing start-up workbook is offered only once.
  if (!taken) return nullptr;
  return open_workbook_file(state, *taken);
}

}  // namespace vemra
