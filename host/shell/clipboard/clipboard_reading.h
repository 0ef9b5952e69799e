#pragma once

#include <glib.h>

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/shell/clipboard/clipboard_content.h"
#include "host/unique_fd.h"

namespace vemra::shell {

// Takes one flavour's bytes piece by piece into a memory file, counting them
// against the limits as they come: nothing past a limit is ever held whole.
class ClipboardReading {
 public:
  static std::expected<ClipboardReading, std::string> start(ClipboardFlavour flavour,
                                                            const ClipboardLimits& limits);

  // Pieces are in this character set from here on, not UTF-8; false when
  // the system cannot convert it. HTML that starts with a UTF-16 byte order
  // mark is recoded without asking.
  bool recode_from(const char* charset);

  // False once a limit is passed (the piece is then not kept) or the memory
  // file refused it.
  bool take(std::span<const std::uint8_t> piece);
  bool take(std::string_view piece);
  // A size the clipboard's owner announces before sending: false when that
  // alone is past the byte limit.
  bool announce(std::uint64_t size);
  bool over() const { return overrun_ != ClipboardOverrun::Within; }

  // The content taken, sealed; or the system's error text.
  std::expected<ClipboardContent, std::string> finish() &&;

 private:
  ClipboardReading(ClipboardFlavour flavour, const ClipboardLimits& limits, UniqueFd file)
      : flavour_(flavour), limits_(limits), file_(std::move(file)) {}
  void count_values(std::span<const std::uint8_t> piece);
  bool keep(std::span<const std::uint8_t> piece);
  bool recode(std::span<const std::uint8_t> piece);

  struct IconvClose {
    void operator()(GIConv converter) const { g_iconv_close(converter); }
  };

  ClipboardFlavour flavour_;
  ClipboardLimits limits_;
  UniqueFd file_;
  std::uint64_t bytes_ = 0;
  std::uint64_t values_ = 1;
  bool after_return_ = false;  // the last byte taken was a carriage return
  ClipboardOverrun overrun_ = ClipboardOverrun::Within;
  int write_error_ = 0;
  bool started_ = false;
  std::unique_ptr<std::remove_pointer_t<GIConv>, IconvClose> recoding_;
  std::vector<std::uint8_t> cut_character_;  // the start of a character the last piece cut
};

}  // namespace vemra::shell
