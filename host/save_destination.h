#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "host/editor_state.h"
#include "host/shell/shell_context.h"

namespace vemra {

inline constexpr const char* kUnknownSaveKind = "Unknown workbook format.";
inline constexpr const char* kNoLocalFolder = "Choose a local directory.";
inline constexpr const char* kInvalidFileName = "Invalid file name.";
inline constexpr const char* kProtectedWorkbook =
    "Choose a different file name to preserve the original workbook.";
inline constexpr const char* kNotRegularTarget =
    "Choose a regular file instead of a shortcut or folder.";
inline constexpr const char* kPathNotUtf8 = "The chosen path is not valid UTF-8.";

// The dialog filter of a save kind ("vtaly", "xlsx", "ods" or "csv", exactly);
// nothing for any other text.
std::optional<shell::FileFilter> save_filter(const std::string& kind);

// The target for a chosen path: unchanged when its extension is the kind's
// (ASCII case ignored); refused when it is another workbook format's; else
// ".{kind}" is added, and refused when something already has that name.
std::expected<std::filesystem::path, std::string> resolve_save_path(
    const std::filesystem::path& chosen, const std::string& kind);

// Asks for a destination in the save dialog and registers it as a writable
// file token. Answers {format, path, token}, or null when cancelled.
std::expected<nlohmann::json, std::string> pick_save(
    EditorState& state, shell::ShellContext& shell, const std::string& kind,
    const std::string& title, const std::optional<std::string>& protect_token);

}  // namespace vemra
