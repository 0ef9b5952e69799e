#pragma once

#include <brotli/encode.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vemra::testing {

// Text brotli-compressed as the build compresses the page's files.
inline std::vector<std::uint8_t> compress(const std::string& text) {
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(text.size()));
  std::size_t size = out.size();
  BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, text.size(),
                        reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data());
  out.resize(size);
  return out;
}

}  // namespace vemra::testing
