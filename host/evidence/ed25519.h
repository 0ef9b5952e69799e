#pragma once

#include <openssl/evp.h>

#include <array>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/openssl_handles.h"

namespace vemra::evidence {

constexpr size_t kSeedSize = 32;
constexpr size_t kSignatureSize = 64;

// The text of the oldest error on this thread's OpenSSL queue (the queue is
// emptied), or `fallback` when there is none.
std::string take_openssl_error(std::string_view fallback);

std::expected<PKeyPtr, std::string> key_from_seed(std::span<const unsigned char, kSeedSize> seed);

// PEM readers never ask for a passphrase; anything but an Ed25519 key is refused.
std::expected<PKeyPtr, std::string> read_private_pem(std::string_view pem);
std::expected<PKeyPtr, std::string> read_public_pem(std::string_view pem);

// PKCS#8 "PRIVATE KEY" and SPKI "PUBLIC KEY" documents with line-feed line ends.
std::expected<std::string, std::string> private_pem(EVP_PKEY* key);
std::expected<std::string, std::string> public_pem(EVP_PKEY* key);

bool same_public_key(EVP_PKEY* a, EVP_PKEY* b);

std::expected<std::vector<unsigned char>, std::string> sign(EVP_PKEY* key,
                                                            std::string_view message);
bool verify(EVP_PKEY* key, std::span<const unsigned char> signature, std::string_view message);

// First 24 lower-case hex digits of the SHA-256 of the public key's PEM text.
std::string signer_id(std::string_view public_key_pem);

}  // namespace vemra::evidence
