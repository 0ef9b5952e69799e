/*
 * Finds the user's signing identity on disk, or creates one when none exists and no particular
 * signer is wanted. A search walks the places in order, and each file is opened, checked for
 * ownership and permissions, size-limited and validated before its key is used. Creation draws a
 * random seed, derives the key pair and publishes it without replacing an existing file. If that
 * write loses to another process, the file now in place is read through the same checks and its
 * identity is returned.
 */
#include "host/evidence/identity_store.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "host/atomic_file.h"
#include "host/evidence/ed25519.h"
#include "host/os_error.h"
#include "host/unique_fd.h"

namespace vemra::evidence {
namespace {

namespace fs = std::filesystem;

// Legacy installs kept the identity in a sibling folder with this suffix.
constexpr std::string_view kLegacySuffix = "-legacy";
constexpr std::array<std::string_view, 2> kNamedFolders{"Vemra Tallomy", "Vemra Tallomy ZEP"};
// An identity is a few hundred bytes; a bound keeps a stray huge file out of memory.
constexpr size_t kMaxIdentityFileSize = 262144;
constexpr mode_t kPrivateDirMode = 0700;
constexpr std::string_view kFolderWords = "The signing identity's folder";
constexpr std::string_view kFileWords = "The signing identity file";

// Clears the seed on every way out of the scope, early error returns included; OPENSSL_cleanse is
// not optimised away as a plain memset could be. It holds a reference, so it must be declared
// after the array it wipes.
struct SeedWiper {
  std::array<unsigned char, kSeedSize>& seed;
  ~SeedWiper() { OPENSSL_cleanse(seed.data(), seed.size()); }
};

std::string not_private(std::string_view what, const fs::path& path) {
  return std::string(what) + " must belong to you and be closed to other users: " + path.string();
}

std::string linked(std::string_view what, const fs::path& path) {
  return std::string(what) + " is a symbolic link and is not used: " + path.string();
}

// Owned by this user and writable by no one else: otherwise another user
// could plant or swap the identity and sign in this student's name.
bool is_private(const struct stat& info, mode_t refused_bits) {
  // The caller picks the bits to refuse. For the file they are 077, so mode 0600 passes and 0640
  // fails; for the folder they are 022, so 0755 passes and 0775 fails.
  return info.st_uid == ::geteuid() && (info.st_mode & refused_bits) == 0;
}

// A folder opened without following a link in its last step. Absent (an
// invalid handle) when it does not exist.
std::expected<UniqueFd, std::string> open_place_folder(const fs::path& folder) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.valid() || errno == ENOENT) return std::move(fd);
  // Saved at once, because the lstat below may overwrite errno.
  const int error = errno;
  struct stat info {};
  // The open error alone does not reliably tell a link from another non-directory, so the path is
  // looked at again just to choose the message.
  if (::lstat(folder.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    return std::unexpected(linked(kFolderWords, folder));
  }
  return std::unexpected(os_error_text(error));
}

// Absent (nullopt) when there is no file; a read or validation failure ends the search.
std::expected<std::optional<StoredKey>, std::string> read_place(const fs::path& path) {
  std::expected<UniqueFd, std::string> folder = open_place_folder(path.parent_path());
  if (!folder.has_value()) return std::unexpected(folder.error());
  if (!folder.value().valid()) return std::optional<StoredKey>();
  // Non-blocking open, then a check of what was opened: a FIFO or device in
  // the identity's place must not stall the reader.
  UniqueFd fd(::openat(folder.value().get(), path.filename().c_str(),
                       O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  // The file was opened relative to the folder's descriptor, so the folder checked further down is
  // the one that held it, even if the path is renamed in between.
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::optional<StoredKey>();
    if (errno == ELOOP) return std::unexpected(linked(kFileWords, path));
    return std::unexpected(os_error_text(errno));
  }
  // The descriptor is examined rather than the path, so the checks apply to the very file that is
  // read.
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::unexpected("The signing identity file is not a regular file.");
  }
  if (!is_private(info, S_IRWXG | S_IRWXO)) return std::unexpected(not_private(kFileWords, path));
  struct stat folder_info {};
  if (::fstat(folder.value().get(), &folder_info) != 0)
    return std::unexpected(os_error_text(errno));
  if (!is_private(folder_info, S_IWGRP | S_IWOTH)) {
    return std::unexpected(not_private(kFolderWords, path.parent_path()));
  }
  std::string text;
  std::array<char, 8192> buffer{};
  for (;;) {
    const ssize_t count = ::read(fd.get(), buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::unexpected(os_error_text(errno));
    if (count == 0) break;
    text.append(buffer.data(), static_cast<size_t>(count));
    // The size is tested after each chunk of at most 8192 bytes, so the text never grows beyond
    // 262144 + 8192 = 270336 bytes. A file of exactly 262144 bytes is accepted.
    if (text.size() > kMaxIdentityFileSize)
      return std::unexpected("Invalid local signing identity.");
  }
  std::expected<StoredKey, std::string> key = validate_stored_key(text);
  if (!key.has_value()) return std::unexpected(key.error());
  return std::move(key.value());
}

std::expected<void, std::string> random_bytes(std::span<unsigned char> out) {
  if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
    return std::unexpected(take_openssl_error("The system random source failed."));
  }
  return {};
}

// Creates the missing folders private to the user and makes the last one
// private too: only when it is the user's own folder, never through a link.
std::expected<void, std::string> ensure_private_directory(const fs::path& dir) {
  // The path grows one part at a time, so "/a/b/c" tries "/", "/a", "/a/b" and "/a/b/c". A folder
  // that already exists is no error and keeps its mode in this loop.
  fs::path partial;
  for (const fs::path& part : dir) {
    partial /= part;
    if (::mkdir(partial.c_str(), kPrivateDirMode) != 0 && errno != EEXIST) {
      return std::unexpected(os_error_text(errno));
    }
  }
  std::expected<UniqueFd, std::string> fd = open_place_folder(dir);
  if (!fd.has_value()) return std::unexpected(fd.error());
  // Absence is fine for a reader, but after the loop above it means the folder vanished, so here
  // it is an error.
  if (!fd.value().valid()) return std::unexpected(os_error_text(ENOENT));
  struct stat info {};
  if (::fstat(fd.value().get(), &info) != 0) return std::unexpected(os_error_text(errno));
  if (info.st_uid != ::geteuid()) return std::unexpected(not_private(kFolderWords, dir));
  // mkdir leaves an existing folder's mode alone, so it is tightened here, through the descriptor
  // whose owner was just checked. Without this, a group-writable folder would later be refused by
  // read_place.
  if (::fchmod(fd.value().get(), kPrivateDirMode) != 0) {
    return std::unexpected(os_error_text(errno));
  }
  return {};
}

}  // namespace

// For "/home/u/.config/app" the places are that folder, then "/home/u/.config/app-legacy", then
// the two named folders beside it. The order matters: the first match wins, and creation uses the
// front entry.
std::vector<fs::path> identity_places(const fs::path& app_config_dir) {
  const fs::path user_config_dir = app_config_dir.parent_path();
  fs::path legacy = app_config_dir.filename();
  legacy += kLegacySuffix;
  std::vector<fs::path> places{app_config_dir / kIdentityFileName,
                               user_config_dir / legacy / kIdentityFileName};
  for (std::string_view folder : kNamedFolders) {
    places.push_back(user_config_dir / folder / kIdentityFileName);
  }
  return places;
}

std::expected<StoredKey, std::string> find_identity(
    const fs::path& app_config_dir, const std::optional<std::string>& wanted_signer_id) {
  // A relative path would depend on the working directory, and the bare root has no folder name to
  // build the sibling places from.
  if (!app_config_dir.is_absolute() || !app_config_dir.has_relative_path()) {
    return std::unexpected("The configuration directory is unknown.");
  }
  const std::vector<fs::path> places = identity_places(app_config_dir);
  for (const fs::path& place : places) {
    std::expected<std::optional<StoredKey>, std::string> found = read_place(place);
    // Going on after a broken or exposed file could silently pick another identity or create a new
    // one, so the error is returned.
    if (!found.has_value()) return std::unexpected(found.error());
    std::optional<StoredKey>& key = found.value();
    // A valid identity with another id is passed over, and the search goes on to the later places.
    if (key && (!wanted_signer_id || key->signer_id == *wanted_signer_id)) {
      return std::move(*key);
    }
  }
  // A new key could not carry the wanted id, which is derived from the public key, so nothing is
  // created here.
  if (wanted_signer_id) return std::unexpected(std::string(kMissingKeyMessage));
  return create_identity(places.front());
}

std::expected<StoredKey, std::string> create_identity(const fs::path& primary) {
  std::array<unsigned char, kSeedSize> seed{};
  SeedWiper wiper{seed};
  std::expected<void, std::string> drawn = random_bytes(seed);
  if (!drawn.has_value()) return std::unexpected(drawn.error());
  std::expected<PKeyPtr, std::string> key = key_from_seed(seed);
  if (!key.has_value()) return std::unexpected(key.error());
  std::expected<std::string, std::string> private_text = private_pem(key.value().get());
  std::expected<std::string, std::string> public_text = public_pem(key.value().get());
  if (!private_text.has_value()) return std::unexpected(private_text.error());
  if (!public_text.has_value()) return std::unexpected(public_text.error());
  // Hashed from the same PEM text that is stored, so validation finds the same id when the file is
  // read back. This must come before the text is moved away below.
  const std::string id = signer_id(public_text.value());
  return publish_identity(
      primary, StoredKey{std::move(public_text.value()), std::move(private_text.value()), id});
}

std::expected<StoredKey, std::string> publish_identity(const fs::path& primary,
                                                       const StoredKey& fresh) {
  const fs::path dir = primary.parent_path();
  if (dir.empty()) return std::unexpected("No directory for the signing identity.");
  std::expected<void, std::string> made = ensure_private_directory(dir);
  if (!made.has_value()) return std::unexpected(made.error());
  const std::optional<std::string> failure =
      write_file_atomically(primary, serialize_stored_key(fresh), Replace::Never);
  if (!failure) return fresh;
  std::error_code ignored;
  // symlink_status does not follow links, so even a dangling link counts as present; read_place
  // then refuses it with its own message. With nothing there, the write failed for another reason
  // and that reason is reported.
  if (!fs::exists(fs::symlink_status(primary, ignored))) return std::unexpected(*failure);
  // Another process created the identity meanwhile: adopt its file.
  std::expected<std::optional<StoredKey>, std::string> winner = read_place(primary);
  if (!winner.has_value()) return std::unexpected(winner.error());
  // The file was seen a moment ago but was gone when read; creation is not tried again.
  if (!winner.value()) return std::unexpected("The local signing identity disappeared.");
  return std::move(*winner.value());
}

}  // namespace vemra::evidence
