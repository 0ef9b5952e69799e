#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "host/shell/clipboard/clipboard_reading.h"

namespace vemra::shell {

// The CLIPBOARD selection read from the X client that owns it, over a
// connection of its own and a window of its own, in the pieces the owner
// sends: a transfer that passes a limit is stopped, never held whole. Used on
// a worker thread; nothing of GDK is touched.
class X11Selection {
 public:
  static std::expected<X11Selection, std::string> connect(const std::string& display_name);

  bool owned() const;
  // The targets the owner offers; empty when it names none.
  std::vector<std::string> targets();

  enum class End { Complete, NoSuchTarget, Stopped, TimedOut, Failed };
  // Hands the owner's bytes for `target` to the reading as they come.
  End convert(const std::string& target, ClipboardReading& reading);

 private:
  struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
  };
  X11Selection(std::unique_ptr<Display, DisplayCloser> display, Window window);
  bool wait_for(int type, XEvent& event, std::chrono::steady_clock::time_point until);
  bool request(Atom target);
  // Reads the property in pieces into `take` and deletes it; false when it
  // stopped or the property could not be read.
  template <typename Take>
  bool read_property(Atom& type, int& format, Take take);

  std::unique_ptr<Display, DisplayCloser> display_;
  Window window_;
  Atom clipboard_, property_, incr_, targets_;
};

}  // namespace vemra::shell
