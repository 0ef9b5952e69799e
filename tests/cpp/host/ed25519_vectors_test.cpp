#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/base64.h"
#include "host/evidence/ed25519.h"
#include "host/evidence/evidence_commands.h"

namespace vemra::evidence {
namespace {

std::vector<unsigned char> from_hex(std::string_view hex) {
  std::vector<unsigned char> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(
        static_cast<unsigned char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

struct Rfc8032Vector {
  std::string_view secret;
  std::string_view public_key;
  std::string_view message;
  std::string_view signature;
};

// RFC 8032, section 7.1, tests 1 to 3.
constexpr Rfc8032Vector kVectors[] = {
    {"9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60",
     "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b"
     "4"
     "6bd25bf5f0595bbe24655141438e7a100b"},
    {"4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb",
     "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f1"
     "1d8c387b2eaeb4302aeeb00d291612bb0c00"},
    {"c5aa8df43f9f837bedb7442f31dcb7b166d38535076f094b85ce3a2e0b4458f7",
     "fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025", "af82",
     "6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac18ff9b538d16f290ae67f760984d"
     "c6594a7c15e9716ed28dc027beceea1ec40a"},
};

// The raw key is the last 32 bytes of the SPKI document inside the PEM.
std::vector<unsigned char> raw_key_of(const std::string& pem) {
  std::string body;
  for (size_t start = pem.find('\n') + 1; start < pem.size();) {
    const size_t end = pem.find('\n', start);
    const std::string line = pem.substr(start, end - start);
    if (!line.starts_with("-----")) body += line;
    start = end + 1;
  }
  const std::vector<unsigned char> der = *base64_decode(body);
  return {der.end() - 32, der.end()};
}

TEST(Ed25519Vectors, SigningFromTheSeedMatchesRfc8032) {
  for (const Rfc8032Vector& vector : kVectors) {
    const std::vector<unsigned char> seed = from_hex(vector.secret);
    std::expected<PKeyPtr, std::string> key =
        key_from_seed(std::span<const unsigned char, kSeedSize>(seed));
    ASSERT_TRUE(key.has_value()) << key.error();
    const std::string public_text = public_pem(key.value().get()).value();
    EXPECT_EQ(raw_key_of(public_text), from_hex(vector.public_key));

    const std::vector<unsigned char> message = from_hex(vector.message);
    const std::string message_text(message.begin(), message.end());
    std::expected<std::vector<unsigned char>, std::string> signature =
        sign(key.value().get(), message_text);
    ASSERT_TRUE(signature.has_value()) << signature.error();
    EXPECT_EQ(signature.value(), from_hex(vector.signature));

    EXPECT_EQ(evidence_verify(public_text, base64_encode(from_hex(vector.signature)), message_text)
                  .value(),
              true);
  }
}

TEST(Ed25519Vectors, WrittenPemsReadBack) {
  const std::vector<unsigned char> seed = from_hex(kVectors[0].secret);
  std::expected<PKeyPtr, std::string> key =
      key_from_seed(std::span<const unsigned char, kSeedSize>(seed));
  const std::string private_text = private_pem(key.value().get()).value();
  const std::string public_text = public_pem(key.value().get()).value();
  EXPECT_TRUE(private_text.starts_with("-----BEGIN PRIVATE KEY-----\n"));
  EXPECT_TRUE(private_text.ends_with("-----END PRIVATE KEY-----\n"));
  EXPECT_EQ(private_text.find('\r'), std::string::npos);
  std::expected<PKeyPtr, std::string> private_again = read_private_pem(private_text);
  std::expected<PKeyPtr, std::string> public_again = read_public_pem(public_text);
  ASSERT_TRUE(private_again.has_value() && public_again.has_value());
  EXPECT_TRUE(same_public_key(private_again.value().get(), public_again.value().get()));
  EXPECT_EQ(signer_id(public_text).size(), 24u);
  EXPECT_EQ(signer_id(public_text).find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace vemra::evidence
