/*
 * Wraps OpenSSL for Ed25519 keys: they are made from a seed or read from PEM, written back as PEM,
 * compared, and used to sign and verify. Both PEM readers go through one template and both writers
 * through another, so the key type check and error handling are the same for each pair. Most
 * functions that report an error text clear the thread's OpenSSL error queue first, then take the
 * text from it on failure. Verification and comparison answer a plain bool instead.
 */
#include "host/evidence/ed25519.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>

#include <climits>

namespace vemra::evidence {
namespace {

constexpr size_t kSignerIdLength = 24;

// Key files are never encrypted: a passphrase request is refused outright.
int refuse_passphrase(char*, int, int, void*) {
  // A negative result makes OpenSSL fail the read, so an encrypted PEM ends as an error. With no
  // callback given, OpenSSL would prompt on the terminal.
  return -1;
}

// The BIO reads the caller's bytes in place without copying them, so the text must outlive it. The
// length parameter is an int and a negative one means "measure with strlen", hence the bound
// before the cast.
BioPtr memory_bio(std::string_view text) {
  if (text.size() > INT_MAX) return nullptr;
  return BioPtr(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

bool is_ed25519(EVP_PKEY* key) {
  return key != nullptr && EVP_PKEY_is_a(key, "ED25519") == 1;
}

template <typename Reader>
std::expected<PKeyPtr, std::string> read_pem(std::string_view pem, Reader reader,
                                             std::string_view fallback) {
  // Errors left by earlier calls would otherwise be reported as the reason for this failure, since
  // the oldest one is taken.
  ERR_clear_error();
  BioPtr bio = memory_bio(pem);
  if (!bio) return std::unexpected(take_openssl_error(fallback));
  PKeyPtr key(reader(bio.get()));
  if (!key) return std::unexpected(take_openssl_error(fallback));
  // The PEM was well formed here and only the algorithm is wrong, an RSA key for example, so
  // OpenSSL has no error to offer and the fallback is used directly.
  if (!is_ed25519(key.get())) return std::unexpected(std::string(fallback));
  return std::move(key);
}

template <typename Writer>
std::expected<std::string, std::string> write_pem(EVP_PKEY* key, Writer writer) {
  ERR_clear_error();
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (!bio || writer(bio.get(), key) != 1) {
    return std::unexpected(take_openssl_error("The key could not be encoded."));
  }
  char* data = nullptr;
  // The pointer refers to memory the BIO owns, so the text is copied into a string before the BIO
  // is released.
  const long length = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<size_t>(length));
}

// The length goes in as the buffer's capacity and comes back as the bytes written; anything but 32
// counts as failure.
bool raw_public_key(EVP_PKEY* key, std::array<unsigned char, 32>& out) {
  size_t length = out.size();
  return EVP_PKEY_get_raw_public_key(key, out.data(), &length) == 1 && length == out.size();
}

}  // namespace

std::string take_openssl_error(std::string_view fallback) {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return std::string(fallback);
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

std::expected<PKeyPtr, std::string> key_from_seed(std::span<const unsigned char, kSeedSize> seed) {
  ERR_clear_error();
  PKeyPtr key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()));
  if (!key) return std::unexpected(take_openssl_error("The signing key could not be made."));
  return std::move(key);
}

std::expected<PKeyPtr, std::string> read_private_pem(std::string_view pem) {
  return read_pem(
      pem,
      [](BIO* bio) { return PEM_read_bio_PrivateKey(bio, nullptr, refuse_passphrase, nullptr); },
      "Not an Ed25519 private key.");
}

std::expected<PKeyPtr, std::string> read_public_pem(std::string_view pem) {
  return read_pem(
      pem, [](BIO* bio) { return PEM_read_bio_PUBKEY(bio, nullptr, refuse_passphrase, nullptr); },
      "Not an Ed25519 public key.");
}

std::expected<std::string, std::string> private_pem(EVP_PKEY* key) {
  return write_pem(key, [](BIO* bio, EVP_PKEY* k) {
    return PEM_write_bio_PrivateKey(bio, k, nullptr, nullptr, 0, nullptr, nullptr);
  });
}

std::expected<std::string, std::string> public_pem(EVP_PKEY* key) {
  return write_pem(key, [](BIO* bio, EVP_PKEY* k) { return PEM_write_bio_PUBKEY(bio, k); });
}

// A private key also yields its public half, so a private and a public handle can be compared. If
// either key cannot be extracted the answer is false.
bool same_public_key(EVP_PKEY* a, EVP_PKEY* b) {
  std::array<unsigned char, 32> raw_a{};
  std::array<unsigned char, 32> raw_b{};
  return raw_public_key(a, raw_a) && raw_public_key(b, raw_b) && raw_a == raw_b;
}

std::expected<std::vector<unsigned char>, std::string> sign(EVP_PKEY* key,
                                                            std::string_view message) {
  ERR_clear_error();
  MdCtxPtr ctx(EVP_MD_CTX_new());
  std::vector<unsigned char> signature(kSignatureSize);
  size_t length = signature.size();
  // The digest argument stays null because Ed25519 hashes internally, and OpenSSL offers it only
  // through the one-shot sign call, not through updates.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key) != 1 ||
      EVP_DigestSign(ctx.get(), signature.data(), &length,
                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1 ||
      length != kSignatureSize) {
    return std::unexpected(take_openssl_error("Signing failed."));
  }
  return std::move(signature);
}

bool verify(EVP_PKEY* key, std::span<const unsigned char> signature, std::string_view message) {
  MdCtxPtr ctx(EVP_MD_CTX_new());
  const bool valid =
      ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key) == 1 &&
      EVP_DigestVerify(ctx.get(), signature.data(), signature.size(),
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
  // A rejected signature can leave errors queued, which must not leak into a later call on this
  // thread.
  ERR_clear_error();
  return valid;
}

std::string signer_id(std::string_view public_key_pem) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(public_key_pem.data(), public_key_pem.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // Each byte gives two digits, so the first 12 bytes fill the 24: a byte 0xaf adds "af". The hash
  // covers the PEM text itself, so the same key with different line ends gets a different id.
  for (unsigned int i = 0; i < length && hex.size() < kSignerIdLength; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace vemra::evidence
