#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "host/base64.h"
#include "host/evidence/ed25519.h"
#include "host/evidence/evidence_commands.h"
#include "host/evidence/identity_store.h"
#include "host/evidence/stored_key.h"

namespace vemra::evidence {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::string_view kAppId = "org.vemra.tallomy";

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

// Plants a file as the user's own private identity would be: folder and file closed to others.
void write_text(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  fs::permissions(path.parent_path(), fs::perms::owner_all);
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
}

StoredKey key_from_fixed_seed(unsigned char fill) {
  std::array<unsigned char, kSeedSize> seed{};
  seed.fill(fill);
  std::expected<PKeyPtr, std::string> key = key_from_seed(seed);
  const std::string public_text = public_pem(key.value().get()).value();
  return {public_text, private_pem(key.value().get()).value(), signer_id(public_text)};
}

class IdentityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vemra-identity-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    config_ = root_ / "config" / kAppId;
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path place(size_t index) const { return identity_places(config_).at(index); }
  fs::path primary() const { return place(0); }

  std::expected<nlohmann::json, std::string> identity(const std::optional<std::string>& wanted) {
    return evidence_identity(access_, config_, wanted);
  }
  std::expected<nlohmann::json, std::string> sign(const std::string& signer,
                                                  const std::string& payload) {
    return evidence_sign(access_, config_, signer, payload);
  }

  fs::path root_;
  fs::path config_;
  KeyAccess access_;
};

TEST_F(IdentityTest, PlacesAreSearchedInTheirOrder) {
  const fs::path user = root_ / "config";
  const std::vector<fs::path> expected{
      config_ / "creation-evidence-identity.json",
      user / "org.vemra.tallomy-legacy" / "creation-evidence-identity.json",
      user / "Vemra Tallomy" / "creation-evidence-identity.json",
      user / "Vemra Tallomy ZEP" / "creation-evidence-identity.json"};
  EXPECT_EQ(identity_places(config_), expected);
}

TEST_F(IdentityTest, FirstCallCreatesAPrivateIdentityAndLaterCallsReuseIt) {
  const std::expected<nlohmann::json, std::string> first = identity(std::nullopt);
  ASSERT_TRUE(first.has_value()) << first.error();
  const std::string signer = first.value()["signerId"];
  const std::string spki = first.value()["publicSpki"];
  EXPECT_EQ(first.value().size(), 2u) << "the private key never leaves the host";
  EXPECT_EQ(signer, signer_id(spki));
  EXPECT_EQ(signer.size(), 24u);
  EXPECT_TRUE(spki.starts_with("-----BEGIN PUBLIC KEY-----\n"));

  const std::string stored = read_text(primary());
  const json file = json::parse(stored);
  EXPECT_EQ(stored.find_first_of(" \n", stored.find('}', stored.size() - 2)), std::string::npos);
  EXPECT_TRUE(stored.starts_with("{\"publicKey\":")) << "keys in their fixed order";
  EXPECT_LT(stored.find("\"privateKey\""), stored.find("\"signerId\""));
  EXPECT_EQ(file["publicKey"], spki);
  EXPECT_TRUE(file["privateKey"].get<std::string>().starts_with("-----BEGIN PRIVATE KEY-----\n"));

  struct stat info {};
  ASSERT_EQ(::stat(primary().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(config_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  const std::expected<nlohmann::json, std::string> second = identity(std::nullopt);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second.value()["signerId"], signer);
  EXPECT_EQ(read_text(primary()), stored);
  EXPECT_EQ(std::distance(fs::directory_iterator(config_), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

TEST_F(IdentityTest, WantedIdentityInALegacyFolderIsUsedWhereItStands) {
  const StoredKey legacy = key_from_fixed_seed(3);
  write_text(place(2), serialize_stored_key(legacy));
  const std::expected<nlohmann::json, std::string> found = identity(legacy.signer_id);
  ASSERT_TRUE(found.has_value()) << found.error();
  EXPECT_EQ(found.value()["publicSpki"], legacy.public_key);
  EXPECT_FALSE(fs::exists(primary()));
}

TEST_F(IdentityTest, WithoutAWantedIdTheEarliestValidPlaceAnswers) {
  const StoredKey second = key_from_fixed_seed(2);
  write_text(place(1), serialize_stored_key(second));
  write_text(place(3), serialize_stored_key(key_from_fixed_seed(4)));
  const std::expected<nlohmann::json, std::string> found = identity(std::nullopt);
  ASSERT_TRUE(found.has_value()) << found.error();
  EXPECT_EQ(found.value()["signerId"], second.signer_id);
  EXPECT_FALSE(fs::exists(primary()));
}

TEST_F(IdentityTest, AWantedIdSkipsOtherIdentitiesAndNeverCreatesOne) {
  write_text(place(0), serialize_stored_key(key_from_fixed_seed(5)));
  const StoredKey wanted = key_from_fixed_seed(6);
  write_text(place(3), serialize_stored_key(wanted));
  const std::expected<nlohmann::json, std::string> found = identity(wanted.signer_id);
  ASSERT_TRUE(found.has_value()) << found.error();
  EXPECT_EQ(found.value()["signerId"], wanted.signer_id);

  const std::expected<nlohmann::json, std::string> missing = identity("0123456789abcdef01234567");
  EXPECT_EQ(missing.error(), kMissingKeyMessage);
  const std::expected<nlohmann::json, std::string> unsigned_payload =
      sign("0123456789abcdef01234567", "x");
  EXPECT_EQ(unsigned_payload.error(), kMissingKeyMessage);
  fs::remove(place(0));
  fs::remove(place(3));
  EXPECT_EQ(sign("0123456789abcdef01234567", "x").error(), kMissingKeyMessage);
  EXPECT_FALSE(fs::exists(primary())) << "signing never creates an identity";
}

TEST_F(IdentityTest, ABrokenEarlierFileStopsTheSearch) {
  write_text(place(1), "not json");
  write_text(place(2), serialize_stored_key(key_from_fixed_seed(7)));
  EXPECT_EQ(identity(std::nullopt).error(), "Invalid local signing identity.");
  EXPECT_FALSE(fs::exists(primary())) << "no identity is made over a broken one";
}

// Whoever can write an identity where it is looked for could sign as this student.
TEST_F(IdentityTest, IdentitiesOthersCouldPlantAreRefusedAndNothingIsMadeOverThem) {
  const StoredKey planted = key_from_fixed_seed(11);
  const auto not_private = [](const fs::path& path, const char* what) {
    return std::string(what) + " must belong to you and be closed to other users: " + path.string();
  };
  struct Case {
    const char* name;
    size_t place;
    std::function<void(const fs::path&)> arrange;  // given the planted file
    std::function<std::string(const fs::path&)> message;
  };
  const std::vector<Case> cases{
      {"file readable by others", 0,
       [](const fs::path& file) {
         fs::permissions(file, fs::perms::others_read, fs::perm_options::add);
       },
       [&](const fs::path& file) { return not_private(file, "The signing identity file"); }},
      {"file open to the group", 0,
       [](const fs::path& file) {
         fs::permissions(file, fs::perms::group_read, fs::perm_options::add);
       },
       [&](const fs::path& file) { return not_private(file, "The signing identity file"); }},
      {"group-writable folder", 0,
       [](const fs::path& file) {
         fs::permissions(file.parent_path(), fs::perms::group_write, fs::perm_options::add);
       },
       [&](const fs::path& file) {
         return not_private(file.parent_path(), "The signing identity's folder");
       }},
      {"world-writable legacy folder", 2,
       [](const fs::path& file) { fs::permissions(file.parent_path(), fs::perms::all); },
       [&](const fs::path& file) {
         return not_private(file.parent_path(), "The signing identity's folder");
       }},
      {"file that is a link", 1,
       [&](const fs::path& file) {
         const fs::path real = root_ / "elsewhere.json";
         fs::rename(file, real);
         fs::create_symlink(real, file);
       },
       [](const fs::path& file) {
         return "The signing identity file is a symbolic link and is not used: " + file.string();
       }},
  };
  for (const auto& c : cases) {
    fs::remove_all(root_ / "config");
    const fs::path file = place(c.place);
    write_text(file, serialize_stored_key(planted));
    c.arrange(file);
    EXPECT_EQ(identity(planted.signer_id).error(), c.message(file)) << c.name;
    EXPECT_EQ(sign(planted.signer_id, "marks").error(), c.message(file)) << c.name;
    EXPECT_EQ(identity(std::nullopt).error(), c.message(file)) << c.name;
    if (c.place != 0) EXPECT_FALSE(fs::exists(primary())) << c.name;
  }
}

TEST_F(IdentityTest, AnIdentityOwnedByAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const StoredKey planted = key_from_fixed_seed(12);
  write_text(primary(), serialize_stored_key(planted));
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(::chown(primary().c_str(), kNobody, kNobody), 0);
  EXPECT_EQ(identity(planted.signer_id).error(),
            "The signing identity file must belong to you and be closed to other users: " +
                primary().string());
  ASSERT_EQ(::chown(primary().c_str(), 0, 0), 0);
  ASSERT_EQ(::chown(config_.c_str(), kNobody, kNobody), 0);
  EXPECT_EQ(identity(planted.signer_id).error(),
            "The signing identity's folder must belong to you and be closed to other users: " +
                config_.string());
}

TEST_F(IdentityTest, ALinkedApplicationFolderIsNeitherFollowedNorMadePrivate) {
  const fs::path shared = root_ / "shared";
  fs::create_directories(shared);
  fs::permissions(shared, fs::perms::all);
  fs::create_directories(config_.parent_path());
  fs::create_symlink(shared, config_);
  const std::string refused =
      "The signing identity's folder is a symbolic link and is not used: " + config_.string();
  EXPECT_EQ(identity(std::nullopt).error(), refused);
  EXPECT_EQ(publish_identity(primary(), key_from_fixed_seed(13)).error(), refused);
  EXPECT_EQ(fs::status(shared).permissions(), fs::perms::all) << "the link's target kept its mode";
  EXPECT_TRUE(fs::is_empty(shared));
}

TEST_F(IdentityTest, SomethingOtherThanAFileInAPlaceEndsTheSearchWithoutBlocking) {
  fs::create_directories(primary());  // a folder where the file should be
  EXPECT_EQ(identity(std::nullopt).error(), "The signing identity file is not a regular file.");
  fs::remove(primary());
  ASSERT_EQ(mkfifo(primary().c_str(), 0600), 0);  // reading a FIFO would wait for a writer
  EXPECT_EQ(identity(std::nullopt).error(), "The signing identity file is not a regular file.");
}

// Builds a StoredKey JSON text from a base key and one change.
std::string edited(const StoredKey& key, const std::function<void(json&)>& change) {
  json document = {
      {"publicKey", key.public_key}, {"privateKey", key.private_key}, {"signerId", key.signer_id}};
  change(document);
  return document.dump();
}

std::string encrypted_private_pem(const StoredKey& key) {
  std::expected<PKeyPtr, std::string> pkey = read_private_pem(key.private_key);
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
  char passphrase[] = "secret";
  PEM_write_bio_PKCS8PrivateKey(bio.get(), pkey.value().get(), EVP_aes_256_cbc(), passphrase,
                                sizeof passphrase - 1, nullptr, nullptr);
  char* data = nullptr;
  const long length = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<size_t>(length));
}

std::string x25519_public_pem() {
  std::array<unsigned char, 32> raw{};
  raw.fill(9);
  PKeyPtr key(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, raw.data(), raw.size()));
  return public_pem(key.get()).value();
}

TEST(StoredKeyValidation, EachFaultHasItsMessage) {
  const StoredKey key = key_from_fixed_seed(1);
  const StoredKey other = key_from_fixed_seed(2);
  std::string crlf_public;
  for (char c : key.public_key) crlf_public += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string mismatch = "The local signing identity does not match its public key.";
  const std::pair<std::string, std::string> cases[] = {
      {"[]", "Invalid local signing identity."},
      {"{\"publicKey\":\"a\",\"privateKey\":\"b\"}", "Invalid local signing identity."},
      {edited(key, [](json& d) { d["signerId"] = 7; }), "Invalid local signing identity."},
      {serialize_stored_key(key).replace(1, 0, "\"signerId\":\"x\","),
       "Invalid local signing identity."},
      {edited(key, [](json& d) { d["privateKey"] = "-----BEGIN PRIVATE KEY-----\n"; }),
       "Invalid local signing key."},
      {edited(key, [&](json& d) { d["privateKey"] = encrypted_private_pem(key); }),
       "Invalid local signing key."},
      {edited(key, [](json& d) { d["publicKey"] = "garbage"; }), "Invalid local public key."},
      {edited(key, [](json& d) { d["publicKey"] = x25519_public_pem(); }),
       "Invalid local public key."},
      {edited(key, [](json& d) { d["signerId"] = "0123456789abcdef01234567"; }), mismatch},
      {edited(key,
              [&](json& d) {
                d["publicKey"] = other.public_key;
                d["signerId"] = other.signer_id;
              }),
       mismatch},
      {edited(key, [&](json& d) { d["publicKey"] = crlf_public; }), mismatch},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(validate_stored_key(text).error(), message) << text.substr(0, 80);
  }
  const std::expected<StoredKey, std::string> extra =
      validate_stored_key(edited(key, [](json& d) { d["note"] = 1; }));
  ASSERT_TRUE(extra.has_value()) << "other keys are ignored";
  EXPECT_EQ(extra.value().signer_id, key.signer_id);
}

TEST_F(IdentityTest, ALostCreationRaceAdoptsTheWinnersFile) {
  const StoredKey winner = key_from_fixed_seed(8);
  write_text(primary(), serialize_stored_key(winner));
  const std::expected<StoredKey, std::string> adopted =
      publish_identity(primary(), key_from_fixed_seed(9));
  ASSERT_TRUE(adopted.has_value()) << adopted.error();
  EXPECT_EQ(adopted.value().signer_id, winner.signer_id);
  EXPECT_EQ(read_text(primary()), serialize_stored_key(winner));
  EXPECT_EQ(std::distance(fs::directory_iterator(config_), fs::directory_iterator()), 1);

  write_text(primary(), "{}");
  EXPECT_EQ(publish_identity(primary(), key_from_fixed_seed(9)).error(),
            "Invalid local signing identity.");
  EXPECT_EQ(publish_identity("creation-evidence-identity.json", winner).error(),
            "No directory for the signing identity.");
}

TEST_F(IdentityTest, ProcessesCreatingAtOnceEndWithOneIdentity) {
  constexpr int kProcesses = 6;
  int start[2];
  int results[2];
  ASSERT_EQ(::pipe(start), 0);
  ASSERT_EQ(::pipe(results), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      char go;
      ::close(start[1]);
      if (::read(start[0], &go, 1) != 0) ::_exit(2);  // released when the pipe closes
      KeyAccess own_access;
      const std::expected<nlohmann::json, std::string> reply =
          evidence_identity(own_access, config_, std::nullopt);
      const std::string line =
          (reply.has_value() ? reply.value()["signerId"].get<std::string>() : reply.error()) + "\n";
      ::_exit(::write(results[1], line.data(), line.size()) == ssize_t(line.size()) ? 0 : 1);
    }
    children.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);
  ::close(results[1]);
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string all;
  std::array<char, 512> buffer{};
  for (ssize_t n; (n = ::read(results[0], buffer.data(), buffer.size())) > 0;)
    all.append(buffer.data(), n);
  ::close(results[0]);

  const std::string on_disk = json::parse(read_text(primary()))["signerId"];
  std::istringstream lines(all);
  int answered = 0;
  for (std::string line; std::getline(lines, line); ++answered) EXPECT_EQ(line, on_disk);
  EXPECT_EQ(answered, kProcesses);
  EXPECT_EQ(std::distance(fs::directory_iterator(config_), fs::directory_iterator()), 1);
}

TEST_F(IdentityTest, PayloadsUpTo16MiBAreSigned) {
  const std::string signer = identity(std::nullopt).value()["signerId"];
  const std::string spki = identity(std::nullopt).value()["publicSpki"];
  const std::string largest(kMaxPayloadBytes, 'a');
  const std::expected<nlohmann::json, std::string> signed_largest = sign(signer, largest);
  ASSERT_TRUE(signed_largest.has_value()) << signed_largest.error();
  EXPECT_EQ(evidence_verify(spki, signed_largest.value(), largest).value(), true);
  EXPECT_EQ(sign(signer, largest + "a").error(), "The evidence record is too large.");
  EXPECT_EQ(sign("unknown", largest + "a").error(), "The evidence record is too large.")
      << "the size is checked before anything else";
}

TEST_F(IdentityTest, VerifyAnswersFalseForEveryMalformedInput) {
  const std::string signer = identity(std::nullopt).value()["signerId"];
  const std::string spki = identity(std::nullopt).value()["publicSpki"];
  const std::string signature = sign(signer, "payload").value();
  const auto verdict = [](const std::string& key, const std::string& sig, const std::string& text) {
    const std::expected<nlohmann::json, std::string> result = evidence_verify(key, sig, text);
    EXPECT_TRUE(result.has_value());
    return result.value().get<bool>();
  };
  EXPECT_TRUE(verdict(spki, signature, "payload"));

  std::vector<unsigned char> raw = *base64_decode(signature);
  const std::string short_signature = base64_encode(std::span(raw).first(63));
  std::string unpadded = base64_encode(std::span(raw).first(63));
  while (unpadded.back() == '=') unpadded.pop_back();
  std::vector<unsigned char> flipped = raw;
  flipped[10] ^= 1;
  const std::pair<std::array<std::string, 3>, const char*> cases[] = {
      {{spki, signature, "payloaD"}, "another payload"},
      {{spki, short_signature, "payload"}, "63-byte signature"},
      {{spki, signature.substr(0, signature.size() - 2), "payload"}, "padding missing"},
      {{spki, unpadded, "payload"}, "63 bytes without padding"},
      {{spki, base64_encode(flipped), "payload"}, "changed signature"},
      {{spki, signature + "\n", "payload"}, "trailing line feed"},
      {{x25519_public_pem(), signature, "payload"}, "not an Ed25519 key"},
      {{"-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n", signature, "payload"},
       "broken key"},
      {{key_from_fixed_seed(1).public_key, signature, "payload"}, "another key"},
      {{spki, signature, std::string(kMaxPayloadBytes + 1, 'a')}, "payload over 16 MiB"},
  };
  for (const auto& [args, label] : cases) EXPECT_FALSE(verdict(args[0], args[1], args[2])) << label;
}

TEST_F(IdentityTest, AFailureInsideTheLockIsItsTextAndTheLockStaysUsable) {
  const std::expected<nlohmann::json, std::string> failed =
      access_.with_lock([]() -> std::expected<nlohmann::json, std::string> {
        throw std::runtime_error("disk vanished");
      });
  EXPECT_EQ(failed.error(), "disk vanished");
  EXPECT_FALSE(fs::exists(primary()));
  EXPECT_TRUE(identity(std::nullopt).has_value());
}

}  // namespace
}  // namespace vemra::evidence
