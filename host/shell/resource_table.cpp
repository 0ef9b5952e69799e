/*
 * Finds embedded files by path and decompresses them anew on each read. The table holds only
 * spans, so the arrays it is built from must outlive it.
 */
#include "host/shell/resource_table.h"

#include <brotli/decode.h>

#include <algorithm>

namespace vemra::shell {

ResourceTable::ResourceTable(std::span<const EmbeddedResource> resources,
                             std::span<const std::string_view> script_hashes)
    : resources_(resources), script_hashes_(script_hashes) {}

const EmbeddedResource* ResourceTable::find(std::string_view path) const {
  // The binary search needs resources_ sorted by path in byte order; otherwise a file that is
  // present could be reported as missing.
  const auto it = std::lower_bound(
      resources_.begin(), resources_.end(), path,
      [](const EmbeddedResource& resource, std::string_view key) { return resource.path < key; });
  if (it == resources_.end() || it->path != path) return nullptr;
  return &*it;
}

std::optional<std::string> ResourceTable::read(std::string_view path) const {
  const auto* resource = find(path);
  if (!resource) return std::nullopt;
  return brotli_decompress(resource->compressed, resource->original_size);
}

std::optional<std::string> brotli_decompress(std::span<const std::uint8_t> compressed,
                                             std::size_t original_size) {
  std::string output(original_size, '\0');
  // Goes in as the room in output and comes back as the bytes written, so data that yields fewer
  // bytes than recorded is refused too.
  std::size_t decoded_size = original_size;
  const auto status = BrotliDecoderDecompress(compressed.size(), compressed.data(), &decoded_size,
                                              reinterpret_cast<std::uint8_t*>(output.data()));
  if (status != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != original_size) {
    return std::nullopt;
  }
  return output;
}

}  // namespace vemra::shell
