/*
 * Pairs OpenSSL objects with their own free functions, so every return or exception releases them.
 */
#pragma once

#include <openssl/bio.h>
#include <openssl/evp.h>

#include <memory>

namespace vemra {

// Owning handles for OpenSSL objects.
struct PKeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioDeleter {
  // BIO_free releases this one BIO, not others chained to it.
  void operator()(BIO* bio) const { BIO_free(bio); }
};
struct MdCtxDeleter {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

using PKeyPtr = std::unique_ptr<EVP_PKEY, PKeyDeleter>;
using BioPtr = std::unique_ptr<BIO, BioDeleter>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, MdCtxDeleter>;

}  // namespace vemra
