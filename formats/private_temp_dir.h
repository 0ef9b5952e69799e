#pragma once

#include <expected>
#include <filesystem>

namespace vemra::formats {

// A directory only this process can enter, removed with all its contents when
// the object goes away, whatever happened meanwhile.
class PrivateTempDir {
 public:
  static std::expected<PrivateTempDir, std::string> create();
  PrivateTempDir(PrivateTempDir&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
  }
  PrivateTempDir& operator=(PrivateTempDir&&) = delete;
  PrivateTempDir(const PrivateTempDir&) = delete;
  ~PrivateTempDir();

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit PrivateTempDir(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace vemra::formats
