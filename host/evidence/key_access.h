#pragma once

#include <functional>

#include "host/command_result.h"
#include "host/guarded.h"

namespace vemra::evidence {

// Managed state of the host: serialises every use of the identity files.
class KeyAccess {
 public:
  // Runs `use` holding the lock; a use that throws fails with the exception's text.
  CommandResult with_lock(const std::function<CommandResult()>& use);

 private:
  Guarded<> guard_;
};

}  // namespace vemra::evidence
