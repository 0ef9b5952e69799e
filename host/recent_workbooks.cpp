/*
 * Keeps a short list of workbook paths in a JSON file, most recent first. Listing resolves the
 * file's path and loads it; recording looks up the token, then loads, reorders and writes the list
 * under one lock. Both go through load_recent_workbooks, so an unreadable file ends in an error,
 * and recording stops there instead of overwriting it.
 */
#include "host/recent_workbooks.h"

#include <algorithm>
#include <variant>

#include "host/app_config.h"
#include "host/file_registry.h"
#include "host/preferences_store.h"

namespace vemra {
namespace {

// The names are views into the text given to components_of, which must outlive them. `absolute`
// keeps "/a" and "a" apart.
struct PathComponents {
  bool absolute = false;
  std::vector<std::string_view> names;
  bool operator==(const PathComponents&) const = default;
};

// Splits at slashes and drops empty parts: "/a//b/./" gives an absolute path of "a" and "b". A
// ".." stays as a name, since the disk is not consulted, so "a/../b" and "b" differ.
PathComponents components_of(std::string_view path) {
  PathComponents result;
  result.absolute = path.starts_with('/');
  std::size_t start = 0;
  while (start <= path.size()) {
    // The cap matters for the last part: npos plus 1 would wrap to 0 and start the walk over.
    const auto end = std::min(path.find('/', start), path.size());
    const auto name = path.substr(start, end - start);
    // "." only counts as the first component of a relative path.
    const bool leading_dot = name == "." && !result.absolute && result.names.empty();
    if (!name.empty() && (name != "." || leading_dot)) result.names.push_back(name);
    start = end + 1;
  }
  return result;
}

}  // namespace

bool same_path(const std::string& a, const std::string& b) {
  return components_of(a) == components_of(b);
}

std::expected<std::filesystem::path, std::string> recent_workbooks_path(
    shell::ShellContext& shell) {
  auto dir = shell.config_dir();
  if (!dir) return std::unexpected(std::move(dir).error());
  return *dir / kRecentWorkbooksFileName;
}

std::expected<std::vector<std::string>, std::string> load_recent_workbooks(
    const std::filesystem::path& path) {
  // This may read the legacy folder's list; recording then writes to `path`, which carries the old
  // entries over.
  auto stored = load_preferences(path, kApplicationId);
  if (auto* why = std::get_if<Unreadable>(&stored)) return std::unexpected(std::move(why->text));
  const auto* document = std::get_if<nlohmann::json>(&stored);
  if (!document || !document->contains("paths")) return std::vector<std::string>{};
  std::vector<std::string> paths;
  try {
    paths = document->at("paths").get<std::vector<std::string>>();
  } catch (const nlohmann::json::exception& error) {
    return std::unexpected(error.what());
  }
  // Guarded, as resize would pad a shorter list with empty strings.
  if (paths.size() > kRecentWorkbooksLimit) paths.resize(kRecentWorkbooksLimit);
  return paths;
}

std::expected<nlohmann::json, std::string> list_recent_workbooks(shell::ShellContext& shell) {
  const auto path = recent_workbooks_path(shell);
  if (!path.has_value()) return std::unexpected(path.error());
  const auto paths = load_recent_workbooks(path.value());
  if (!paths.has_value()) return std::unexpected(paths.error());
  return paths.value();
}

std::expected<nlohmann::json, std::string> record_recent_workbook(EditorState& state,
                                                                  shell::ShellContext& shell,
                                                                  const std::string& token) {
  const auto entry = lookup_workbook(state, token);
  if (!entry.has_value()) return std::unexpected(entry.error());
  // Held across read, change and write so two records never lose each other's entry.
  auto held = state.recent_lock.lock();
  const auto path = recent_workbooks_path(shell);
  if (!path.has_value()) return std::unexpected(path.error());
  auto loaded = load_recent_workbooks(path.value());
  if (!loaded.has_value()) return std::unexpected(loaded.error());
  const std::string recorded = entry.value().path.string();
  auto paths = std::move(loaded).value();
  // Drops the spellings that same_path accepts before the path goes to the front: recording "/a"
  // into "/b", "//a", "/c" gives "/a", "/b", "/c".
  std::erase_if(paths, [&](const std::string& listed) { return same_path(listed, recorded); });
  paths.insert(paths.begin(), recorded);
  if (paths.size() > kRecentWorkbooksLimit) paths.resize(kRecentWorkbooksLimit);
  if (auto error = write_preferences_file(path.value(), {{"paths", paths}})) {
    return std::unexpected(*error);
  }
  return nullptr;
}

}  // namespace vemra
