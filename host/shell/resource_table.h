#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemra::shell {

// One page file compiled into the program, brotli-compressed.
struct EmbeddedResource {
  std::string_view path;  // e.g. "editor/index-kovena.html"
  std::string_view mime_type;
  std::span<const std::uint8_t> compressed;
  std::size_t original_size;
};

// The compiled-in page files and the script hashes computed when they were bundled.
class ResourceTable {
 public:
  ResourceTable(std::span<const EmbeddedResource> resources,
                std::span<const std::string_view> script_hashes);

  const EmbeddedResource* find(std::string_view path) const;
  // The decompressed bytes of a resource, or nothing when the path is unknown
  // or its data is damaged.
  std::optional<std::string> read(std::string_view path) const;
  std::span<const std::string_view> script_hashes() const { return script_hashes_; }
  std::span<const EmbeddedResource> resources() const { return resources_; }

 private:
  std::span<const EmbeddedResource> resources_;  // sorted by path
  std::span<const std::string_view> script_hashes_;
};

// Resources and hashes generated into the program at build time.
ResourceTable compiled_in_resources();

// Decompresses a brotli stream whose decompressed size is known.
std::optional<std::string> brotli_decompress(std::span<const std::uint8_t> compressed,
                                             std::size_t original_size);

}  // namespace vemra::shell
