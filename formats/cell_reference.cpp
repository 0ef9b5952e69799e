/*
 * Converts between A1 text and 0-based positions. A cell is read in one pass over its letters and
 * digits, each with an optional dollar sign before it, and an area is two such cells split at the
 * colon.
 */
#include "formats/cell_reference.h"

#include <algorithm>

namespace vemra::formats {
namespace {

// Far beyond the grid yet safe from overflow while digits keep coming.
constexpr std::uint64_t kSaturation = std::uint64_t{1} << 40;

bool is_upper_or_lower_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::optional<CellPosition> parse_a1_cell(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  std::uint64_t column = 0;
  const std::size_t letters_start = i;
  while (i < text.size() && is_upper_or_lower_letter(text[i])) {
    const char upper = static_cast<char>(text[i] & ~0x20);
    // Letters count in base 26 with A as 1, so "AA" is 1 * 26 + 1 = 27, which is column 26 once
    // made 0-based.
    column = std::min(kSaturation, column * 26 + static_cast<std::uint64_t>(upper - 'A' + 1));
    ++i;
  }
  if (i == letters_start) return std::nullopt;
  if (i < text.size() && text[i] == '$') ++i;
  std::uint64_t row = 0;
  const std::size_t digits_start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    row = std::min(kSaturation, row * 10 + static_cast<std::uint64_t>(text[i] - '0'));
    ++i;
  }
  // Row 0 is refused, so the subtraction below cannot wrap.
  if (i == digits_start || i != text.size() || row == 0) return std::nullopt;
  return CellPosition{row - 1, column - 1};
}

std::optional<CellArea> parse_a1_area(std::string_view text) {
  const auto colon = text.find(':');
  const auto first = parse_a1_cell(text.substr(0, colon));
  if (!first) return std::nullopt;
  if (colon == std::string_view::npos) return CellArea{*first, *first};
  const auto last = parse_a1_cell(text.substr(colon + 1));
  if (!last) return std::nullopt;
  // Corners may come in any order: "C1:A3" gives the same area as "A1:C3".
  return CellArea{{std::min(first->row, last->row), std::min(first->column, last->column)},
                  {std::max(first->row, last->row), std::max(first->column, last->column)}};
}

std::string column_letters(std::uint64_t column) {
  std::string letters;
  // Column 27 starts at n = 28, which gives B, then n = 27 / 26 = 1 gives A in front, so "AB".
  for (std::uint64_t n = column + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

}  // namespace vemra::formats
