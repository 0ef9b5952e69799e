#include "host/shell/shell_context.h"

namespace vemra::shell {

bool ShellContext::with_dialog(const std::function<void(DialogService&)>& show) {
  bool shown = false;
  run_on_main([&] {
    // A native dialog runs a nested main loop, so a second request can arrive while it is open.
    if (dialog_open_) return;
    dialog_open_ = true;
    struct Closed {
      bool& open;
      ~Closed() { open = false; }
    } closed{dialog_open_};
    show(dialogs());
    shown = true;
  });
  return shown;
}

}  // namespace vemra::shell
