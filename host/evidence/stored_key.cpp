/*
 * Converts a signing identity between its JSON text and a StoredKey. Reading is strict: the shape
 * is checked first, then both PEM keys are parsed, and last the two keys and the signer id must
 * agree with each other. Writing performs no checks, so callers pass a key that is already
 * consistent.
 */
#include "host/evidence/stored_key.h"

#include <array>
#include <set>

#include <nlohmann/json.hpp>

#include "host/evidence/ed25519.h"
#include "host/shell/bounded_json.h"

namespace vemra::evidence {
namespace {

constexpr std::string_view kInvalidIdentity = "Invalid local signing identity.";
constexpr std::string_view kInvalidKey = "Invalid local signing key.";
constexpr std::string_view kInvalidPublicKey = "Invalid local public key.";
constexpr std::string_view kMismatch = "The local signing identity does not match its public key.";

// Only these three are looked up, so additional members in the object do not make it invalid.
constexpr std::array<const char*, 3> kRequiredKeys{"publicKey", "privateKey", "signerId"};

// The JSON shape only: an object whose three keys are texts, each given once.
std::optional<StoredKey> parse_shape(std::string_view text) {
  std::set<std::string> top_level_keys;
  const auto each_key_once = [&](std::size_t depth, const std::string& key) {
    // Only keys at depth 1 are tracked. A second "signerId" there makes insert report false, while
    // repeats at other depths are let through.
    return depth != 1 || top_level_keys.insert(key).second;
  };
  const shell::ParsedJson parsed = shell::parse_bounded_json(text, each_key_once);
  if (!parsed.ok() || !parsed.value.is_object()) return std::nullopt;
  const nlohmann::json& document = parsed.value;
  for (const char* key : kRequiredKeys) {
    const auto found = document.find(key);
    if (found == document.end() || !found->is_string()) return std::nullopt;
  }
  return StoredKey{document.at("publicKey").get<std::string>(),
                   document.at("privateKey").get<std::string>(),
                   document.at("signerId").get<std::string>()};
}

}  // namespace

std::string serialize_stored_key(const StoredKey& key) {
  // ordered_json keeps the insertion order, where plain json would sort the keys and put
  // privateKey first.
  nlohmann::ordered_json document;
  document["publicKey"] = key.public_key;
  document["privateKey"] = key.private_key;
  document["signerId"] = key.signer_id;
  return document.dump();
}

std::expected<StoredKey, std::string> validate_stored_key(std::string_view text) {
  std::optional<StoredKey> key = parse_shape(text);
  if (!key) return std::unexpected(std::string(kInvalidIdentity));
  const std::expected<PKeyPtr, std::string> private_key = read_private_pem(key->private_key);
  // The detailed OpenSSL text is dropped in favour of a fixed message that names which part of the
  // identity is bad.
  if (!private_key.has_value()) return std::unexpected(std::string(kInvalidKey));
  const std::expected<PKeyPtr, std::string> public_key = read_public_pem(key->public_key);
  if (!public_key.has_value()) return std::unexpected(std::string(kInvalidPublicKey));
  // Two separate links are tested: the private key must produce the stored public key, and the id
  // must be the hash prefix of the stored public PEM text. Reformatting that PEM therefore fails
  // here even though the key is unchanged.
  if (!same_public_key(private_key.value().get(), public_key.value().get()) ||
      key->signer_id != signer_id(key->public_key)) {
    return std::unexpected(std::string(kMismatch));
  }
  return std::move(*key);
}

}  // namespace vemra::evidence
