#pragma once

#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "host/shell/resource_table.h"

namespace vemra::shell {

// The page's files decompressed ahead (on a worker thread, while the window and
// the web process start). Decompressing on the main thread when the web view
// asks stalls every stream of the page it is reading there, file after file.
class PreparedResources {
 public:
  explicit PreparedResources(const ResourceTable& table) : table_(table) {}
  PreparedResources(const PreparedResources&) = delete;
  PreparedResources& operator=(const PreparedResources&) = delete;

  // Decompresses every file not asked for yet, until done or stopped.
  void prepare(const std::stop_token& stop = {});

  // A file's decompressed bytes, or nothing when the path is unknown or its
  // data is damaged: the copy made ahead the first time, once the worker has
  // made it; decompressed now otherwise (a later load of the page).
  std::optional<std::string> take(std::string_view path);

 private:
  const ResourceTable& table_;
  std::mutex mutex_;
  std::unordered_map<std::string_view, std::optional<std::string>> ready_;
  std::unordered_set<std::string_view> asked_;  // prepare skips these
};

}  // namespace vemra::shell
