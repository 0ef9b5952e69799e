/*
 * Reads and hashes workbook files and keeps the registry that maps file tokens to them. Reading
 * and hashing by path share one opening step and one size limit. A token comes from
 * register_workbook and is the key for lookup_workbook and remember_written_hash. Each of these
 * three locks state.workbooks only for its own access, so an entry from a lookup is a snapshot
 * that a later write may outdate. Failures come back as text for the caller to pass on, except
 * that a failing digest throws.
 */
#include "host/file_registry.h"

#include "host/openssl_handles.h"

#include <fcntl.h>
#include <glib.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <new>

#include "host/os_error.h"
#include "host/os_random.h"
#include "host/shell/file_io.h"
#include "host/shell/glib_handles.h"
#include "host/unique_fd.h"

namespace vemra {
namespace {

constexpr const char* kNotRegularFile =
    "Only regular files can be opened as workbooks, not folders, pipes or devices.";
constexpr const char* kNotLocalPath = "URL is not a valid path";

// SHA-256 over pieces; OpenSSL fails here only when it cannot allocate.
class Sha256 {
 public:
  Sha256() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_sha256(), nullptr) != 1) throw std::bad_alloc();
  }
  void update(std::span<const std::uint8_t> bytes) {
    if (EVP_DigestUpdate(ctx_.get(), bytes.data(), bytes.size()) != 1) throw std::bad_alloc();
  }
  // Call this once and last: the context takes no more data after EVP_DigestFinal_ex unless it is
  // initialized again.
  ContentHash finish() {
    ContentHash digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx_.get(), digest.data(), &length) != 1 || length != digest.size()) {
      throw std::bad_alloc();
    }
    return digest;
  }

 private:
  MdCtxPtr ctx_;
};

struct OpenedFile {
  UniqueFd fd;
  std::size_t size = 0;  // as the file system reports it when opened
};

// A regular file opened for reading; without O_NONBLOCK a pipe with a
// workbook's name would hang the open.
std::expected<OpenedFile, std::string> open_regular_file_at(int folder_fd,
                                                            const std::filesystem::path& path) {
  // An absolute path makes openat ignore folder_fd. O_NOCTTY keeps a terminal opened by name from
  // becoming the controlling terminal, and O_CLOEXEC keeps the descriptor out of programs the host
  // starts.
  UniqueFd fd(::openat(folder_fd, path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) return std::unexpected(os_error_text(errno));
  struct stat info {};
  // Asking the open descriptor, not the path, makes the type and size belong to the file that will
  // be read, even if the name is given to another file meanwhile.
  if (::fstat(fd.get(), &info) != 0) return std::unexpected(os_error_text(errno));
  if (!S_ISREG(info.st_mode)) return std::unexpected(kNotRegularFile);
  // off_t is signed; a negative size would turn into a huge one in the cast, so it counts as 0.
  return OpenedFile{std::move(fd), static_cast<std::size_t>(std::max<off_t>(info.st_size, 0))};
}

// Dashes go in before bytes 4, 6, 8 and 10, which gives groups of 8, 4, 4, 4 and 12 digits: 32
// digits and 4 dashes, the 36 characters reserved.
std::string format_uuid(const std::array<std::uint8_t, 16>& bytes) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0f];
  }
  return text;
}

std::expected<std::string, std::string> new_file_token() {
  std::array<std::uint8_t, 16> bytes{};
  if (auto error = fill_from_os_random(bytes)) return std::unexpected(std::move(*error));
  // The upper four bits are replaced and the lower four stay random: 0xab becomes 0x4b.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
  // Only the top two bits are fixed, so this byte ends up between 0x80 and 0xbf; 0xff becomes
  // 0xbf.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  return format_uuid(bytes);
}

}  // namespace

std::expected<shell::SealedBytes, std::string> read_workbook_file(
    const std::filesystem::path& path) {
  const auto file = open_regular_file_at(AT_FDCWD, path);
  if (!file.has_value()) return std::unexpected(file.error());
  // Refused before reading when the size tells already; a file that grew
  // meanwhile is cut at one byte over the limit and refused the same.
  if (file.value().size > kWorkbookSizeLimit) return std::unexpected(kWorkbookTooLarge);
  auto bytes = shell::SealedBytes::copy_of_file(file.value().fd.get(), kWorkbookSizeLimit + 1);
  if (!bytes.has_value()) return std::unexpected(os_error_text(bytes.error()));
  if (bytes.value().size() > kWorkbookSizeLimit) return std::unexpected(kWorkbookTooLarge);
  return std::move(bytes).value();
}

std::expected<ContentHash, std::string> workbook_file_hash_at(int folder_fd,
                                                              const std::filesystem::path& path) {
  const auto file = open_regular_file_at(folder_fd, path);
  if (!file.has_value()) return std::unexpected(file.error());
  Sha256 digest;
  // Asking for one byte more than the limit tells a file of exactly 67,108,864 bytes, which
  // passes, from a longer one, which is refused below. The size from opening is not consulted
  // here, so a file that is too large is hashed up to that point first.
  const auto read = shell::read_in_pieces(file.value().fd.get(), 0, kWorkbookSizeLimit + 1,
                                          [&](std::span<const std::uint8_t> piece) {
                                            digest.update(piece);
                                            return std::expected<void, int>();
                                          });
  if (!read.has_value()) return std::unexpected(os_error_text(read.error()));
  if (read.value() > kWorkbookSizeLimit) return std::unexpected(kWorkbookTooLarge);
  return digest.finish();
}

ContentHash content_hash(std::span<const std::uint8_t> bytes) {
  Sha256 digest;
  digest.update(bytes);
  return digest.finish();
}

// Each byte gives two digits, high half first, so 0x0a becomes "0a" and leading zeros are kept.
std::string hex_text(const ContentHash& hash) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : hash) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

std::expected<ContentHash, std::string> content_hash(const shell::SealedBytes& bytes) {
  return content_hash(bytes, 0, bytes.size());
}

std::expected<ContentHash, std::string> content_hash(const shell::SealedBytes& bytes,
                                                     std::uint64_t offset, std::size_t count) {
  Sha256 digest;
  // Pieces arrive through the callback and feed one running digest, so the result equals hashing
  // the range in one go.
  const auto read = bytes.read_pieces(
      offset, count, [&](std::span<const std::uint8_t> piece) { digest.update(piece); });
  if (!read) return std::unexpected(os_error_text(read.error()));
  return digest.finish();
}

std::expected<std::string, std::string> register_workbook(EditorState& state,
                                                          std::filesystem::path path, bool writable,
                                                          std::optional<ContentHash> hash) {
  // The token is made before the lock is taken, so waiting for randomness holds up no other user
  // of the registry, and a failure leaves the registry unchanged.
  auto token = new_file_token();
  if (!token.has_value()) return token;
  auto registry = state.workbooks.lock();
  (*registry).insert_or_assign(token.value(),
                               WorkbookEntry{std::move(path), writable, std::move(hash)});
  return token;
}

std::expected<WorkbookEntry, std::string> lookup_workbook(EditorState& state,
                                                          const std::string& token) {
  auto registry = state.workbooks.lock();
  const auto found = registry->find(token);
  if (found == registry->end()) return std::unexpected(kUnknownToken);
  // The entry is copied while the lock is still held; a reference to it would outlive that
  // protection.
  return found->second;
}

std::expected<void, std::string> remember_written_hash(EditorState& state, const std::string& token,
                                                       const ContentHash& hash) {
  auto registry = state.workbooks.lock();
  const auto found = registry->find(token);
  if (found == registry->end()) return std::unexpected(kUnknownSaveToken);
  // Only the hash is replaced; the path and the writable flag stay as registered.
  found->second.content_hash = hash;
  return {};
}

std::expected<std::filesystem::path, std::string> dialog_path_to_local(const std::string& chosen) {
  // A plain path such as /tmp/a.ods has no scheme. GLib returns the scheme in lower case, so
  // "FILE:" passes the comparison below as well.
  const char* scheme = g_uri_peek_scheme(chosen.c_str());
  if (!scheme) return std::filesystem::path(chosen);
  if (std::string_view(scheme) != "file") return std::unexpected(kNotLocalPath);
  char* host_out = nullptr;
  const shell::GCharPtr local(g_filename_from_uri(chosen.c_str(), &host_out, nullptr));
  // The host text is allocated by GLib, so it gets an owner before the first return that follows.
  const shell::GCharPtr host(host_out);
  if (!local) return std::unexpected(kNotLocalPath);
  if (host && *host.get() != '\0' && g_ascii_strcasecmp(host.get(), "localhost") != 0) {
    return std::unexpected(kNotLocalPath);
  }
  return std::filesystem::path(local.get());
}

}  // namespace vemra
