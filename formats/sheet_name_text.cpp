/*
 * Reads sheet names as UTF-8 and leaves the caller's text unchanged: one function builds a
 * lower-case key, the other narrows a view from both ends, one code point at a time.
 */
#include "formats/sheet_name_text.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace vemra::formats {
namespace {

// The blanks of JavaScript's trim: its white space and line terminators.
bool is_blank(UChar32 c) {
  return c == 0x09 || c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x2028 ||
         c == 0x2029 || c == 0xFEFF || u_charType(c) == U_SPACE_SEPARATOR;
}

}  // namespace

std::string sheet_name_key(std::string_view name) {
  // For plain ASCII this gives the same key as ICU without converting to UTF-16 and back.
  if (std::ranges::all_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string lower(name);
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
  }
  // The web view's engine lowers case with this library, for the root locale.
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
  std::string key;
  text.toLower(icu::Locale::getRoot()).toUTF8String(key);
  return key;
}

std::string_view trim_sheet_name_blanks(std::string_view name) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
  const auto length = static_cast<int32_t>(name.size());
  int32_t start = 0;
  while (start < length) {
    int32_t next = start;
    UChar32 c = 0;
    // Ill-formed bytes give a negative code point, which is no blank, so trimming stops there.
    U8_NEXT(bytes, next, length, c);
    if (!is_blank(c)) break;
    start = next;
  }
  // For a name of blanks only, start has reached length, so the second loop does not run and the
  // view is empty.
  int32_t end = length;
  while (end > start) {
    int32_t previous = end;
    UChar32 c = 0;
    U8_PREV(bytes, start, previous, c);
    if (!is_blank(c)) break;
    end = previous;
  }
  return name.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

}  // namespace vemra::formats
