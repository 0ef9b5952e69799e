#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/evidence/stored_key.h"

namespace vemra::evidence {

inline constexpr std::string_view kIdentityFileName = "creation-evidence-identity.json";
inline constexpr std::string_view kMissingKeyMessage =
    "The original signing key is required to edit this .vtaly file. Save a copy as ODS or XLSX "
    "to continue.";

// Where an identity file is looked for, in search order; the first is the
// application's own configuration directory, the only place one is created.
std::vector<std::filesystem::path> identity_places(const std::filesystem::path& app_config_dir);

// With a wanted signer id: the first valid identity with that id, else the
// missing-key message. Without one: the first valid identity anywhere, else a
// new identity created in the primary place. A broken file ends the search.
std::expected<StoredKey, std::string> find_identity(
    const std::filesystem::path& app_config_dir,
    const std::optional<std::string>& wanted_signer_id);

// Makes a new key pair and publishes it at `primary` (see publish_identity).
std::expected<StoredKey, std::string> create_identity(const std::filesystem::path& primary);

// Writes `fresh` to `primary` through a flushed temporary file, never
// replacing a file that appeared meanwhile: then that file's identity is
// answered instead (another process won the race).
std::expected<StoredKey, std::string> publish_identity(const std::filesystem::path& primary,
                                                       const StoredKey& fresh);

}  // namespace vemra::evidence
