#pragma once

#include <memory>

#include "host/shell/platform_services.h"

namespace vemra::shell {

// The real services: GTK file choosers and message dialogs attached to the
// window, GTK's clipboard, and GIO's default-application launcher.
std::unique_ptr<DialogService> make_gtk_dialog_service();
std::unique_ptr<ClipboardService> make_gtk_clipboard_service();
std::unique_ptr<AddressOpener> make_gio_address_opener();

}  // namespace vemra::shell
