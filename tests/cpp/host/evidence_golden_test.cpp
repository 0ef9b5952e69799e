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
  const CommandResult found = evidence_identity(access, config, json{{"signerId", signer}});
  ASSERT_TRUE(found.succeeded()) << found.error();
  EXPECT_EQ(found.reply()["publicSpki"], identity["publicKey"]);

  const CommandResult signature =
      evidence_sign(access, config, json{{"signerId", signer}, {"payload", vector["payload"]}});
  ASSERT_TRUE(signature.succeeded()) << signature.error();
  EXPECT_EQ(signature.reply(), vector["signature"]);
  EXPECT_EQ(vector["record"]["integrity"]["signature"], vector["signature"]);

  const json verify_args = {{"publicKey", identity["publicKey"]},
                            {"signature", vector["signature"]},
                            {"payload", vector["payload"]}};
  EXPECT_EQ(evidence_verify(verify_args).reply(), true);
  fs::remove_all(pattern);
}

}  // namespace
}  // namespace vemra::evidence
