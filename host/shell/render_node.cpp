/*
 * Looks for an entry whose name starts with renderD and that this process may read and write; a
 * folder that is missing or cannot be listed counts as having none.
 */
#include "host/shell/render_node.h"

#include <unistd.h>

#include <string_view>
#include <system_error>

namespace vemra::shell {

bool has_render_node(const std::filesystem::path& device_folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(device_folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const auto name = entry->path().filename().string();
    if (std::string_view(name).starts_with("renderD") &&
        ::access(entry->path().c_str(), R_OK | W_OK) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace vemra::shell
