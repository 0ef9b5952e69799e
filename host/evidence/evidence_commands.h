#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "host/command_result.h"
#include "host/evidence/key_access.h"

namespace vemra::evidence {

inline constexpr size_t kMaxPayloadBytes = 16777216;

// `config_dir` is the application's configuration directory.

// {signerId: text or null} -> {signerId, publicSpki}
CommandResult evidence_identity(KeyAccess& access, const std::filesystem::path& config_dir,
                                const nlohmann::json& args);

// {signerId: text, payload: text} -> Base64 of the Ed25519 signature
CommandResult evidence_sign(KeyAccess& access, const std::filesystem::path& config_dir,
                            const nlohmann::json& args);

// {publicKey, signature, payload: texts} -> true or false; never fails.
CommandResult evidence_verify(const nlohmann::json& args);

}  // namespace vemra::evidence
