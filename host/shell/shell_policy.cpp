#include <algorithm>
#include <string>

#include "host/shell/shell_app.h"

namespace vemra::shell {

std::string content_security_policy(const std::string& policy_template,
                                    std::span<const std::string_view> script_hashes) {
  const std::string directive = "script-src";
  auto at = policy_template.find(directive);
  if (at == std::string::npos) return policy_template;
  const auto end = std::min(policy_template.find(';', at), policy_template.size());
  std::string hashes;
  for (const auto hash : script_hashes) {
    hashes += ' ';
    hashes += hash;
  }
  std::string policy = policy_template;
  policy.insert(end, hashes);
  return policy;
}

bool is_external_address(const std::string& address) {
  const auto colon = address.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = address.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme == "http" || scheme == "https") {
    return address.compare(colon, 3, "://") == 0 && address.size() > colon + 3;
  }
  return (scheme == "mailto" || scheme == "tel") && address.size() > colon + 1;
}

}  // namespace vemra::shell
