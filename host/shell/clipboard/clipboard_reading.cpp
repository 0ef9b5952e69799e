/*
 * Collects one clipboard flavour in a memory file while enforcing the limits. Each piece enters
 * through take(), passes through recode() when a character set conversion is active, and ends in
 * keep(), which counts it and writes it. The first overrun or write error is remembered and later
 * pieces are refused. finish() comes last: it consumes the reading and turns that state into
 * content or an error text.
 */
#include "host/shell/clipboard/clipboard_reading.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "host/shell/file_io.h"
#include "host/shell/memory_file.h"

namespace vemra::shell {

std::expected<ClipboardReading, std::string> ClipboardReading::start(
    ClipboardFlavour flavour, const ClipboardLimits& limits) {
  auto file = new_memory_file();
  if (!file.valid()) {
    return std::unexpected(std::string("cannot make a memory file: ") + std::strerror(errno));
  }
  return ClipboardReading(flavour, limits, std::move(file));
}

// CR LF, a lone CR and LF each end a line, as the paste reads text.
void ClipboardReading::count_values(std::span<const std::uint8_t> piece) {
  for (const auto byte : piece) {
    // Counts separators on top of the initial 1: "a\tb\r\nc" has a tab and one line end, so 3
    // values. The flag outlives the call, so a CR LF split between two pieces still counts once.
    if (byte == '\t' || byte == '\r' || (byte == '\n' && !after_return_)) ++values_;
    after_return_ = byte == '\r';
  }
}

bool ClipboardReading::recode_from(const char* charset) {
  const auto converter = g_iconv_open("UTF-8", charset);
  if (converter == reinterpret_cast<GIConv>(-1)) return false;
  recoding_.reset(converter);
  return true;
}

bool ClipboardReading::take(std::span<const std::uint8_t> piece) {
  // Only the first piece with bytes is looked at for a byte order mark; empty ones before it do
  // not use up the chance.
  if (!started_ && !piece.empty()) {
    started_ = true;
    const bool utf16_mark = piece.size() >= 2 && ((piece[0] == 0xFF && piece[1] == 0xFE) ||
                                                  (piece[0] == 0xFE && piece[1] == 0xFF));
    if (flavour_ == ClipboardFlavour::Html && !recoding_ && utf16_mark && !recode_from("UTF-16")) {
      return false;
    }
  }
  return recoding_ ? recode(piece) : keep(piece);
}

// Converts the piece with what the last one left, keeping a character it cuts for the next.
bool ClipboardReading::recode(std::span<const std::uint8_t> piece) {
  std::vector<std::uint8_t> input(std::move(cut_character_));
  input.insert(input.end(), piece.begin(), piece.end());
  cut_character_.clear();
  auto* in = reinterpret_cast<gchar*>(input.data());
  gsize in_left = input.size();
  std::array<gchar, 16384> output;
  while (in_left > 0) {
    gchar* out = output.data();
    gsize out_left = output.size();
    const auto converted = g_iconv(recoding_.get(), &in, &in_left, &out, &out_left);
    // errno is read at once, since the write in keep() may change it.
    const int error = converted == static_cast<gsize>(-1) ? errno : 0;
    // What was converted before an error is kept first, so the output stays in order. When only
    // the output buffer was full, input remains and the loop converts on with an empty buffer.
    if (!keep(std::span(reinterpret_cast<const std::uint8_t*>(output.data()),
                        output.size() - out_left))) {
      return false;
    }
    if (error == EINVAL) {  // a character cut at the end
      // In little-endian UTF-16, the bytes 41 00 42 give "A" and leave 42 here, to be put before
      // the next piece.
      cut_character_.assign(reinterpret_cast<std::uint8_t*>(in),
                            reinterpret_cast<std::uint8_t*>(in) + in_left);
      break;
    }
    if (error == EILSEQ) {  // not of the character set: skipped as U+FFFD
      // Steps over a single byte, then tries again from the next one.
      ++in;
      --in_left;
      if (!keep(std::span(reinterpret_cast<const std::uint8_t*>("\xEF\xBF\xBD"), 3))) return false;
    }
  }
  return true;
}

bool ClipboardReading::keep(std::span<const std::uint8_t> piece) {
  if (over() || write_error_ != 0) return false;
  // Recoded text is counted by its UTF-8 size, not by the size the clipboard sent. Exactly the
  // limit still passes.
  bytes_ += piece.size();
  if (bytes_ > limits_.bytes) {
    overrun_ = ClipboardOverrun::Bytes;
    return false;
  }
  if (flavour_ == ClipboardFlavour::Text) {
    count_values(piece);
    if (values_ > limits_.values) {
      overrun_ = ClipboardOverrun::Values;
      return false;
    }
  }
  if (auto written = write_all(file_.get(), piece); !written) {
    write_error_ = written.error();
    return false;
  }
  return true;
}

bool ClipboardReading::take(std::string_view piece) {
  return take(std::span(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()));
}

bool ClipboardReading::announce(std::uint64_t size) {
  if (size > limits_.bytes) overrun_ = ClipboardOverrun::Bytes;
  return !over();
}

std::expected<ClipboardContent, std::string> ClipboardReading::finish() && {
  // A failed write leaves the file incomplete, so it is reported before anything is sealed.
  if (write_error_ != 0) {
    return std::unexpected(std::string("cannot fill a memory file: ") +
                           std::strerror(write_error_));
  }
  ClipboardContent content{flavour_, std::nullopt, overrun_};
  // Past a limit, the content carries the flavour and the overrun but no bytes; the file goes with
  // the reading.
  if (over()) return content;
  if (!seal_memory_file(file_.get())) {
    return std::unexpected(std::string("cannot seal a memory file: ") + std::strerror(errno));
  }
  content.bytes = SealedBytes::adopt(std::move(file_));
  if (!content.bytes) return std::unexpected("cannot seal a memory file");
  return content;
}

}  // namespace vemra::shell
