#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace vemra::evidence {

// The file creation-evidence-identity.json: the user's Ed25519 key pair.
struct StoredKey {
  std::string public_key;   // SPKI PEM
  std::string private_key;  // PKCS#8 PEM; never leaves the host
  std::string signer_id;
};

// Compact JSON with the keys publicKey, privateKey, signerId in that order.
std::string serialize_stored_key(const StoredKey& key);

// Parses and checks a file's text: the JSON shape, both keys, that they form
// one pair, and the signer id. Fails with the message the user sees.
std::expected<StoredKey, std::string> validate_stored_key(std::string_view text);

}  // namespace vemra::evidence
