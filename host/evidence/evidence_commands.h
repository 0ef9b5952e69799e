#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/evidence/key_access.h"

namespace vemra::evidence {

inline constexpr size_t kMaxPayloadBytes = 16777216;

// `config_dir` is the application's configuration directory. The dispatcher
// has checked the argument types.

// -> {signerId, publicSpki}
std::expected<nlohmann::json, std::string> evidence_identity(
    KeyAccess& access, const std::filesystem::path& config_dir,
    const std::optional<std::string>& wanted_signer_id);

// -> Base64 of the Ed25519 signature
std::expected<nlohmann::json, std::string> evidence_sign(KeyAccess& access,
                                                         const std::filesystem::path& config_dir,
                                                         const std::string& signer_id,
                                                         const std::string& payload);

// -> true or false; never fails.
std::expected<nlohmann::json, std::string> evidence_verify(const std::string& public_key,
                                                           const std::string& signature_text,
                                                           const std::string& payload);

}  // namespace vemra::evidence
