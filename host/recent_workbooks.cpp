#include "host/recent_workbooks.h"

#include <algorithm>
#include <variant>

#include "host/app_config.h"
#include "host/file_registry.h"
#include "host/preferences_store.h"

namespace vemra {
namespace {

using formats::Failure;

struct PathComponents {
  bool absolute = false;
  std::vector<std::string_view> names;
  bool operator==(const PathComponents&) const = default;
};

PathComponents components_of(std::string_view path) {
  PathComponents result;
  result.absolute = path.starts_with('/');
  std::size_t start = 0;
  while (start <= path.size()) {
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

formats::Result<std::filesystem::path> recent_workbooks_path(shell::ShellContext& shell) {
  auto dir = shell.config_dir();
  if (!dir.value) return Failure{std::move(dir.error)};
  return *dir.value / kRecentWorkbooksFileName;
}

formats::Result<std::vector<std::string>> load_recent_workbooks(const std::filesystem::path& path) {
  auto stored = load_preferences(path, kApplicationId);
  if (auto* error = std::get_if<std::string>(&stored)) return Failure{std::move(*error)};
  const auto* document = std::get_if<nlohmann::json>(&stored);
  if (!document || !document->contains("paths")) return std::vector<std::string>{};
  std::vector<std::string> paths;
  try {
    paths = document->at("paths").get<std::vector<std::string>>();
  } catch (const nlohmann::json::exception& error) {
    return Failure{error.what()};
  }
  if (paths.size() > kRecentWorkbooksLimit) paths.resize(kRecentWorkbooksLimit);
  return paths;
}

CommandResult list_recent_workbooks(shell::ShellContext& shell) {
  const auto path = recent_workbooks_path(shell);
  if (!path.ok()) return CommandResult::fail(path.error());
  const auto paths = load_recent_workbooks(path.value());
  if (!paths.ok()) return CommandResult::fail(paths.error());
  return CommandResult::ok(paths.value());
}

CommandResult record_recent_workbook(EditorState& state, shell::ShellContext& shell,
                                     const std::string& token) {
  const auto entry = lookup_workbook(state, token);
  if (!entry.ok()) return CommandResult::fail(entry.error());
  // Held across read, change and write so two records never lose each other's entry.
  auto held = state.recent_lock.lock();
  const auto path = recent_workbooks_path(shell);
  if (!path.ok()) return CommandResult::fail(path.error());
  auto loaded = load_recent_workbooks(path.value());
  if (!loaded.ok()) return CommandResult::fail(loaded.error());
  const std::string recorded = entry.value().path.string();
  auto paths = std::move(loaded).value();
  std::erase_if(paths, [&](const std::string& listed) { return same_path(listed, recorded); });
  paths.insert(paths.begin(), recorded);
  if (paths.size() > kRecentWorkbooksLimit) paths.resize(kRecentWorkbooksLimit);
  if (auto error = write_preferences_file(path.value(), {{"paths", paths}})) {
    return CommandResult::fail(*error);
  }
  return CommandResult::ok(nullptr);
}

}  // namespace vemra
