#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "host/shell/clipboard/clipboard_content.h"

namespace vemra::shell {

struct FileFilter {
  std::string name;
  std::vector<std::string> patterns;  // e.g. "*.xlsx"
};

// Native dialogs. Called on the main thread only.
class DialogService {
 public:
  virtual ~DialogService() = default;
  // The chosen address or path; nothing when cancelled.
  virtual std::optional<std::string> choose_file_to_open(const std::string& title,
                                                         const FileFilter& filter) = 0;
  // Asks before replacing an existing file; nothing when cancelled.
  virtual std::optional<std::string> choose_file_to_save(const std::string& title,
                                                         const FileFilter& filter,
                                                         const std::string& suggested_name) = 0;
  // A modal message: OK only, or OK and Cancel; true when OK was chosen.
  virtual bool show_message(const std::string& text, bool with_cancel) = 0;
};

// The system clipboard.
class ClipboardService {
 public:
  virtual ~ClipboardService() = default;
  // Its text, or only when it holds no text its HTML, within the limits.
  // Called on a worker thread: it may wait for the program holding the clipboard.
  virtual std::expected<ClipboardContent, std::string> read(const ClipboardLimits& limits) = 0;
  // Called on the main thread only.
  virtual void write_text(const std::string& text) = 0;
};

// Opens an address in the user's default application for it.
class AddressOpener {
 public:
  virtual ~AddressOpener() = default;
  virtual std::expected<void, std::string> open(const std::string& address) = 0;
};

}  // namespace vemra::shell
