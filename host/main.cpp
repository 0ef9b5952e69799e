/*
 * Hands the arguments after the program name and the desktop services to run_program, whose result
 * becomes the exit status.
 */
#include <string>
#include <vector>

#include "host/shell/gtk_services.h"
#include "host/start_up.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return vemra::run_program(
      arguments, {vemra::shell::make_gtk_dialog_service(), vemra::shell::make_gio_address_opener(),
                  vemra::shell::make_gtk_clipboard_service()});
}
