/*
 * The worker's prepare and the page's take share ready_ and asked_ under mutex_, but decompress
 * outside it, so neither waits for the other's decompression.
 */
#include "host/shell/prepared_resources.h"

namespace vemra::shell {

std::optional<std::string> PreparedResources::take(std::string_view path) {
  {
    std::lock_guard lock(mutex_);
    if (const auto found = ready_.find(path); found != ready_.end()) {
      auto bytes = std::move(found->second);
      ready_.erase(found);
      return bytes;
    }
    // Stores the table's path, since the set holds views and the caller's text may not last.
    if (const auto* resource = table_.find(path)) asked_.insert(resource->path);
  }
  return table_.read(path);
}

void PreparedResources::prepare(const std::stop_token& stop) {
  for (const auto& resource : table_.resources()) {
    if (stop.stop_requested()) return;
    {
      std::lock_guard lock(mutex_);
      if (asked_.contains(resource.path)) continue;
    }
    auto bytes = table_.read(resource.path);
    std::lock_guard lock(mutex_);
    // Checked again because take may have asked for this path while the lock was free.
    if (!asked_.contains(resource.path)) ready_.emplace(resource.path, std::move(bytes));
  }
}

}  // namespace vemra::shell
