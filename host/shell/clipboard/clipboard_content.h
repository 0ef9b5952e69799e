#pragma once

#include <cstddef>
#include <optional>

#include "host/shell/sealed_bytes.h"

namespace vemra::shell {

// The most one read of the clipboard takes: bytes of a flavour, and for text
// its values (the parts that tabs and line breaks separate).
struct ClipboardLimits {
  std::size_t bytes = 0;
  std::size_t values = 0;
};

enum class ClipboardFlavour { Text, Html };
enum class ClipboardOverrun { Within, Bytes, Values };

// What one read found: nothing of either flavour; the bytes of one (text as
// the clipboard held it, HTML as UTF-8); or, with `overrun`, that what it
// held was past a limit, none of it kept.
struct ClipboardContent {
  std::optional<ClipboardFlavour> flavour;
  std::optional<SealedBytes> bytes;
  ClipboardOverrun overrun = ClipboardOverrun::Within;
};

}  // namespace vemra::shell
