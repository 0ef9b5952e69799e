#include "host/evidence/key_access.h"

#include <exception>

namespace vemra::evidence {

CommandResult KeyAccess::with_lock(const std::function<CommandResult()>& use) {
  try {
    const auto lock = guard_.lock();
    return use();
  } catch (const std::exception& error) {
    return CommandResult::fail(error.what());
  }
}

}  // namespace vemra::evidence
