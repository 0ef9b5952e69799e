#include "host/evidence/evidence_commands.h"

#include <optional>
#include <string>

#include "host/base64.h"
#include "host/evidence/ed25519.h"
#include "host/evidence/identity_store.h"

namespace vemra::evidence {
namespace {

// A text argument, or nullopt when the key is absent or holds anything else.
std::optional<std::string> text_argument(const nlohmann::json& args, const char* key) {
  if (!args.is_object()) return std::nullopt;
  const auto found = args.find(key);
  if (found == args.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::string argument_error(std::string_view command, std::string_view key) {
  return std::string(command) + ": the argument " + std::string(key) + " must be text.";
}

}  // namespace

CommandResult evidence_identity(KeyAccess& access, const std::filesystem::path& config_dir,
                                const nlohmann::json& args) {
  std::optional<std::string> wanted;
  if (args.is_object() && args.contains("signerId") && !args["signerId"].is_null()) {
    wanted = text_argument(args, "signerId");
    if (!wanted) return CommandResult::fail(argument_error("evidence_identity", "signerId"));
  }
  return access.with_lock([&] {
    Outcome<StoredKey> identity = find_identity(config_dir, wanted);
    if (!identity.has_value()) return CommandResult::fail(identity.error());
    return CommandResult::ok(
        {{"signerId", identity.value().signer_id}, {"publicSpki", identity.value().public_key}});
  });
}

CommandResult evidence_sign(KeyAccess& access, const std::filesystem::path& config_dir,
                            const nlohmann::json& args) {
  const std::optional<std::string> wanted = text_argument(args, "signerId");
  if (!wanted) return CommandResult::fail(argument_error("evidence_sign", "signerId"));
  const std::optional<std::string> payload = text_argument(args, "payload");
  if (!payload) return CommandResult::fail(argument_error("evidence_sign", "payload"));
  if (payload->size() > kMaxPayloadBytes) {
    return CommandResult::fail("The evidence record is too large.");
  }
  return access.with_lock([&] {
    Outcome<StoredKey> identity = find_identity(config_dir, wanted);
    if (!identity.has_value()) return CommandResult::fail(identity.error());
    Outcome<PKeyPtr> key = read_private_pem(identity.value().private_key);
    if (!key.has_value()) return CommandResult::fail(key.error());
    Outcome<std::vector<unsigned char>> signature = sign(key.value().get(), *payload);
    if (!signature.has_value()) return CommandResult::fail(signature.error());
    return CommandResult::ok(base64_encode(signature.value()));
  });
}

CommandResult evidence_verify(const nlohmann::json& args) {
  const std::optional<std::string> public_key = text_argument(args, "publicKey");
  const std::optional<std::string> signature_text = text_argument(args, "signature");
  const std::optional<std::string> payload = text_argument(args, "payload");
  if (!public_key || !signature_text || !payload || payload->size() > kMaxPayloadBytes) {
    return CommandResult::ok(false);
  }
  const Outcome<PKeyPtr> key = read_public_pem(*public_key);
  const std::optional<std::vector<unsigned char>> signature = base64_decode(*signature_text);
  if (!key.has_value() || !signature || signature->size() != kSignatureSize) {
    return CommandResult::ok(false);
  }
  return CommandResult::ok(verify(key.value().get(), *signature, *payload));
}

}  // namespace vemra::evidence
