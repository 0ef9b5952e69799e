#pragma once

#include <expected>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/guarded.h"

namespace vemra::evidence {

// Managed state of the host: serialises every use of the identity files.
class KeyAccess {
 public:
  // Runs `use` holding the lock; a use that throws fails with the exception's text.
  std::expected<nlohmann::json, std::string> with_lock(
      const std::function<std::expected<nlohmann::json, std::string>()>& use);

 private:
  Guarded<> guard_;
};

}  // namespace vemra::evidence
