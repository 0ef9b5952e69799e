#include "host/shell/clipboard/x11_selection.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <cstring>

namespace vemra::shell {
namespace {

// How long the owner may take to answer a request or send its next piece.
constexpr auto kOwnerWait = std::chrono::seconds(10);
// A property is read 256 KiB at a time (the length counts 32-bit units).
constexpr long kPieceUnits = 65'536;

struct XFreeData {
  void operator()(unsigned char* data) const {
    if (data) XFree(data);
  }
};

}  // namespace

X11Selection::X11Selection(std::unique_ptr<Display, DisplayCloser> display, Window window)
    : display_(std::move(display)), window_(window) {
  clipboard_ = XInternAtom(display_.get(), "CLIPBOARD", False);
  property_ = XInternAtom(display_.get(), "VEMRA_CLIPBOARD", False);
  incr_ = XInternAtom(display_.get(), "INCR", False);
  targets_ = XInternAtom(display_.get(), "TARGETS", False);
}

std::expected<X11Selection, std::string> X11Selection::connect(const std::string& display_name) {
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(display_name.c_str()));
  if (!display) return std::unexpected("The clipboard cannot be reached.");
  const Window window =
      XCreateSimpleWindow(display.get(), DefaultRootWindow(display.get()), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display.get(), window, PropertyChangeMask);
  return X11Selection(std::move(display), window);
}

bool X11Selection::owned() const {
  return XGetSelectionOwner(display_.get(), clipboard_) != None;
}

// The next event of `type` for our window, or false once the time is up.
bool X11Selection::wait_for(int type, XEvent& event, std::chrono::steady_clock::time_point until) {
  auto* display = display_.get();
  for (;;) {
    while (XPending(display) > 0) {
      XNextEvent(display, &event);
      if (event.type != type || event.xany.window != window_) continue;
      if (type == PropertyNotify &&
          (event.xproperty.atom != property_ || event.xproperty.state != PropertyNewValue)) {
        continue;
      }
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    ::poll(&connection, 1, static_cast<int>(left.count()));
  }
}

// Asks the owner for the target; false when it has none to give.
bool X11Selection::request(Atom target) {
  XDeleteProperty(display_.get(), window_, property_);
  XConvertSelection(display_.get(), clipboard_, target, property_, window_, CurrentTime);
  XFlush(display_.get());
  XEvent event;
  if (!wait_for(SelectionNotify, event, std::chrono::steady_clock::now() + kOwnerWait)) {
    return false;
  }
  return event.xselection.property != None;
}

template <typename Take>
bool X11Selection::read_property(Atom& type, int& format, Take take) {
  for (long offset = 0;;) {
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    const int status =
        XGetWindowProperty(display_.get(), window_, property_, offset, kPieceUnits, False,
                           AnyPropertyType, &type, &format, &items, &after, &raw);
    const std::unique_ptr<unsigned char, XFreeData> data(raw);
    if (status != Success || type == None) return false;
    // Xlib hands 32-bit items over as longs.
    const std::size_t item_size =
        format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    if (!take(std::span<const std::uint8_t>(data.get(), items * item_size))) return false;
    if (after == 0) break;
    offset += static_cast<long>(items * static_cast<unsigned long>(format) / 32);
  }
  XDeleteProperty(display_.get(), window_, property_);
  XFlush(display_.get());
  return true;
}

std::vector<std::string> X11Selection::targets() {
  std::vector<std::string> names;
  if (!request(targets_)) return names;
  std::vector<Atom> atoms;
  Atom type = None;
  int format = 0;
  const bool read = read_property(type, format, [&](std::span<const std::uint8_t> piece) {
    if (format != 32) return false;
    const auto* listed = reinterpret_cast<const long*>(piece.data());
    atoms.insert(atoms.end(), listed, listed + piece.size() / sizeof(long));
    return true;
  });
  if (!read) return names;
  for (const Atom atom : atoms) {
    const std::unique_ptr<char, decltype(&XFree)> name(XGetAtomName(display_.get(), atom), &XFree);
    if (name) names.emplace_back(name.get());
  }
  return names;
}

X11Selection::End X11Selection::convert(const std::string& target, ClipboardReading& reading) {
  if (!request(XInternAtom(display_.get(), target.c_str(), False))) return End::NoSuchTarget;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long total = 0;
  unsigned char* raw = nullptr;
  // Its type and size first: a size known to be past the limit ends it unread.
  if (XGetWindowProperty(display_.get(), window_, property_, 0, 0, False, AnyPropertyType, &type,
                         &format, &items, &total, &raw) != Success) {
    return End::Failed;
  }
  XFree(raw);
  const auto into_reading = [&](std::span<const std::uint8_t> piece) {
    return format == 8 && reading.take(piece);
  };
  if (type != incr_) {
    if (!reading.announce(total)) {
      XDeleteProperty(display_.get(), window_, property_);
      return End::Stopped;
    }
    return read_property(type, format, into_reading) ? End::Complete
           : reading.over()                          ? End::Stopped
                                                     : End::Failed;
  }
  // An incremental transfer: its property gives at least the whole size;
  // deleting it asks for each next piece, and an empty piece ends it.
  std::uint64_t announced = 0;
  const bool sized = read_property(type, format, [&](std::span<const std::uint8_t> piece) {
    if (piece.size() >= sizeof(long))
      announced = static_cast<unsigned long>(*reinterpret_cast<const long*>(piece.data()));
    return true;
  });
  if (!sized) return End::Failed;
  // Past the limit, the rest is taken and let go: an owner left in the middle
  // of a transfer may give up its clipboard, or quit.
  bool stopped = !reading.announce(announced);
  for (;;) {
    XEvent event;
    if (!wait_for(PropertyNotify, event, std::chrono::steady_clock::now() + kOwnerWait)) {
      return stopped ? End::Stopped : End::TimedOut;
    }
    std::size_t got = 0;
    const bool read = read_property(type, format, [&](std::span<const std::uint8_t> piece) {
      got += piece.size();
      if (stopped || piece.empty() || into_reading(piece)) return true;
      stopped = reading.over();
      return stopped;
    });
    if (!read) return End::Failed;
    if (got == 0) return stopped ? End::Stopped : End::Complete;
  }
}

}  // namespace vemra::shell
