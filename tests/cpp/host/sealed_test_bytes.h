#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "host/shell/memory_file.h"
#include "host/shell/sealed_bytes.h"

namespace vemra::testing {

// Sealed bytes holding a copy of `bytes`, as the page sends them.
inline shell::SealedBytes sealed(std::span<const std::uint8_t> bytes) {
  auto file = shell::sealed_memory_file(bytes);
  EXPECT_TRUE(file.has_value());
  auto adopted = shell::SealedBytes::adopt(std::move(file).value());
  EXPECT_TRUE(adopted.has_value());
  return std::move(adopted).value();
}

inline shell::SealedBytes sealed(std::string_view text) {
  return sealed(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Every byte the sealed file holds, read back.
inline std::vector<std::uint8_t> contents(const shell::SealedBytes& bytes) {
  std::vector<std::uint8_t> read;
  EXPECT_TRUE(bytes
                  .read_pieces([&](std::span<const std::uint8_t> piece) {
                    read.insert(read.end(), piece.begin(), piece.end());
                  })
                  .has_value());
  return read;
}

}  // namespace vemra::testing
