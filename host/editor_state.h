#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include "host/guarded.h"
#include "host/settings_file.h"

namespace vemra {

using ContentHash = std::array<std::uint8_t, 32>;  // SHA-256

// What the registry keeps for one file token.
struct WorkbookEntry {
  std::filesystem::path path;
  bool writable = false;
  // The content as last read or written; none when the file should not exist yet.
  std::optional<ContentHash> content_hash;
};

// The host's shared state for the life of the process.
struct EditorState {
  Guarded<std::optional<std::string>> launch_path;
  Guarded<> recent_lock;
  Guarded<std::unordered_map<std::string, WorkbookEntry>> workbooks;
  Guarded<> write_lock;
  // Held through a settings write, so two writes never both move the file aside.
  Guarded<std::optional<UnreadableSettings>> unreadable_settings;
  std::atomic<bool> dirty{false};
  // When the page was told of a refused close that no page listener has taken
  // up since; read and written on the main thread only.
  std::optional<std::chrono::steady_clock::time_point> unanswered_close_since;
};

}  // namespace vemra
