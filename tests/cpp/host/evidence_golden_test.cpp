#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/evidence/ed25519.h"
#include "host/evidence/evidence_commands.h"
#include "host/evidence/identity_store.h"

namespace vemra::evidence {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The same vector the page's tests use: a creation-evidence payload sealed by
// the page with the RFC 8032 test key. Ed25519 is deterministic, so the host
// must produce the very same signature and accept the page's one.
json golden() {
  std::ifstream in(fs::path(VEMRA_TEST_FIXTURES) / "evidence" / "golden-seal.json");
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

TEST(EvidenceGolden, HostAndPageSignaturesAgree) {
  const json vector = golden();
  const json& identity = vector["identity"];
  std::string pattern = (fs::temp_directory_path() / "vemra-golden-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path config = fs::path(pattern) / "org.vemra.tallomy";
  fs::create_directories(config);
  fs::permissions(config, fs::perms::owner_all);
  std::ofstream(config / kIdentityFileName) << identity.dump();
  fs::permissions(config / kIdentityFileName, fs::perms::owner_read | fs::perms::owner_write);

  KeyAccess access;
  const std::string signer = identity["signerId"];
  EXPECT_EQ(signer, signer_id(identity["publicKey"].get<std::string>()));
  const std::expected<nlohmann::json, std::string> found =
      evidence_identity(access, config, signer);
  ASSERT_TRUE(found.has_value()) << found.error();
  EXPECT_EQ(found.value()["publicSpki"], identity["publicKey"]);

  const std::expected<nlohmann::json, std::string> signature =
      evidence_sign(access, config, signer, vector["payload"]);
  ASSERT_TRUE(signature.has_value()) << signature.error();
  EXPECT_EQ(signature.value(), vector["signature"]);
  EXPECT_EQ(vector["record"]["integrity"]["signature"], vector["signature"]);

  EXPECT_EQ(evidence_verify(identity["publicKey"], vector["signature"], vector["payload"]).value(),
            true);
  fs::remove_all(pattern);
}

}  // namespace
}  // namespace vemra::evidence
