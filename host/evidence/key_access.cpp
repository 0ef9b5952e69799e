#include "host/evidence/key_access.h"

#include <exception>

namespace vemra::evidence {

CommandResult KeyAccess::with_lock(const std::function<CommandResult()>& use) {
  try {
    // The lock must still be held while an exception leaves `use`, so that it is poisoned.
    auto lock = guard_.lock();
    if (!lock) return CommandResult::fail(kPoisonedLock);
    return use();
  } catch (const std::exception& error) {
    return CommandResult::fail(error.what());
  }
}

}  // namespace vemra::evidence
