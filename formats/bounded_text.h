#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vemra::formats {

// A text gathered piece by piece from a file that keeps at most `max_bytes`
// (never splitting a UTF-8 character) and remembers whether more came, so
// that a hostile file cannot make one text grow without bound.
class BoundedText {
 public:
  explicit BoundedText(std::size_t max_bytes) : max_bytes_(max_bytes) {}

  void append(std::string_view chars);
  void append(std::uint64_t count, char c);
  void clear();
  // The text gathered, holding no more room than its bytes; this one is
  // left empty.
  std::string take();

  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }
  bool overflowed() const { return overflowed_; }

 private:
  std::size_t room() const { return max_bytes_ - text_.size(); }

  std::size_t max_bytes_;
  std::string text_;
  bool overflowed_ = false;
};

}  // namespace vemra::formats
