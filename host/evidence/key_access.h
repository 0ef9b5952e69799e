#pragma once

#include <functional>

#include "host/command_result.h"
#include "host/guarded.h"

namespace vemra::evidence {

// Managed state of the host: serialises every use of the identity files.
class KeyAccess {
 public:
  // Runs `use` holding the lock. A use that throws poisons the lock (its own
  // call fails with the exception's text) and every later use fails with the
  // poisoned-lock message.
  CommandResult with_lock(const std::function<CommandResult()>& use);

 private:
  Guarded<> guard_;
};

}  // namespace vemra::evidence
