#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "host/shell/clipboard/clipboard_content.h"

namespace vemra::shell {

struct Rgba {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
};

// The one window and what it loads; fixed when the program is built.
struct WindowConfig {
  std::string label;
  std::string title;
  std::string page;        // resource path of the start page
  std::string page_query;  // appended to the start page's address, without "?"
  int width = 0, height = 0;
  int min_width = 0, min_height = 0;
  Rgba background;
};

// A capability grants the page of the named windows some of the shell's own
// commands; the program's commands are always callable.
struct Capability {
  std::string identifier;
  std::set<std::string> windows;
  std::set<std::string> shell_commands;
  bool message_dialogs = false;
};

struct ShellConfig {
  std::string application_id;  // names the per-user configuration and data folders
  std::string scheme;          // custom scheme that serves the page, e.g. "vemra"
  std::string host;            // authority of the page's origin, e.g. "app"
  WindowConfig window;
  std::string content_security_policy;
  std::vector<Capability> capabilities;
  // The longest bridge message answered; longer ones are refused unread.
  std::size_t max_message_length = 0;
  // The most bytes one bridge message may carry beside its text.
  std::size_t max_message_bytes = 0;
  // The most a read of the clipboard takes; what is past it is refused while it is read.
  ClipboardLimits clipboard_limits;
  bool developer_tools = false;
  bool console_to_stdout = false;  // page console messages, for test runs
};

}  // namespace vemra::shell
