/*
 * Turns a standard exception from the callback into error text; the lock object ends with the try
 * block, before the handler runs.
 */
#include "host/evidence/key_access.h"

#include <exception>

namespace vemra::evidence {

std::expected<nlohmann::json, std::string> KeyAccess::with_lock(
    const std::function<std::expected<nlohmann::json, std::string>()>& use) {
  try {
    const auto lock = guard_.lock();
    return use();
  } catch (const std::exception& error) {
    return std::unexpected(error.what());
  }
}

}  // namespace vemra::evidence
