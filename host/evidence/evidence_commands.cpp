/*
 * Answers the identity, sign and verify commands by joining the identity store to the Ed25519
 * functions. Identity and signing look up the stored key inside the key lock, while verification
 * works on its arguments alone and takes no lock. Failures of the first two come back as error
 * text, but verification turns bad input into false.
 */
#include "host/evidence/evidence_commands.h"

#include <vector>

#include "host/base64.h"
#include "host/evidence/ed25519.h"
#include "host/evidence/identity_store.h"

namespace vemra::evidence {

std::expected<nlohmann::json, std::string> evidence_identity(
    KeyAccess& access, const std::filesystem::path& config_dir,
    const std::optional<std::string>& wanted_signer_id) {
  // The lookup may create an identity when no id is wanted, so the search and the creation have to
  // happen under one lock.
  return access.with_lock([&]() -> std::expected<nlohmann::json, std::string> {
    std::expected<StoredKey, std::string> identity = find_identity(config_dir, wanted_signer_id);
    if (!identity.has_value()) return std::unexpected(identity.error());
    return nlohmann::json{{"signerId", identity.value().signer_id},
                          {"publicSpki", identity.value().public_key}};
  });
}

std::expected<nlohmann::json, std::string> evidence_sign(KeyAccess& access,
                                                         const std::filesystem::path& config_dir,
                                                         const std::string& signer_id,
                                                         const std::string& payload) {
  // Checked before the lock and any file access; a payload of exactly 16777216 bytes still passes.
  if (payload.size() > kMaxPayloadBytes) {
    return std::unexpected("The evidence record is too large.");
  }
  return access.with_lock([&]() -> std::expected<nlohmann::json, std::string> {
    std::expected<StoredKey, std::string> identity = find_identity(config_dir, signer_id);
    if (!identity.has_value()) return std::unexpected(identity.error());
    // The private key is parsed afresh for each signature and its handle is released when the
    // lambda returns.
    std::expected<PKeyPtr, std::string> key = read_private_pem(identity.value().private_key);
    if (!key.has_value()) return std::unexpected(key.error());
    std::expected<std::vector<unsigned char>, std::string> signature =
        sign(key.value().get(), payload);
    if (!signature.has_value()) return std::unexpected(signature.error());
    return base64_encode(signature.value());
  });
}

std::expected<nlohmann::json, std::string> evidence_verify(const std::string& public_key,
                                                           const std::string& signature_text,
                                                           const std::string& payload) {
  if (payload.size() > kMaxPayloadBytes) return false;
  const std::expected<PKeyPtr, std::string> key = read_public_pem(public_key);
  const std::optional<std::vector<unsigned char>> signature = base64_decode(signature_text);
  // A malformed key, undecodable Base64 or a signature that is not 64 bytes long means "not
  // valid", not an error for the caller.
  if (!key.has_value() || !signature || signature->size() != kSignatureSize) return false;
  return verify(key.value().get(), *signature, payload);
}

}  // namespace vemra::evidence
