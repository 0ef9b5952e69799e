/*
 * Builds file names from titles by working on Unicode characters rather than bytes. Text is
 * decoded once by to_scalars, trimmed, stripped of suffixes and sanitized in that form, then
 * encoded again by to_utf8, so the length limit cannot split a multi-byte character. The extension
 * helper stays on bytes, since it changes ASCII letters only.
 */
#include "host/file_name_rules.h"

#include <glib.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "formats/utf8.h"
#include "host/shell/glib_handles.h"

namespace vemra {
namespace {

// The Unicode White_Space property.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool is_control(char32_t c) {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

bool is_reserved_in_names(char32_t c) {
  return std::u32string_view(U"\\/:*?\"<>|").find(c) != std::u32string_view::npos;
}

// Titles come from the page as JSON text, but a stray invalid byte becomes
// U+FFFD rather than a failure.
std::u32string to_scalars(const std::string& text) {
  // With the length given, an embedded NUL counts as invalid and becomes U+FFFD too, so it cannot
  // cut the name short in the next call, which reads up to the terminator.
  std::unique_ptr<char, shell::GFreeDeleter> valid(
      g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
  std::unique_ptr<gunichar, shell::GFreeDeleter> scalars(
      g_utf8_to_ucs4_fast(valid.get(), -1, nullptr));
  return std::u32string(reinterpret_cast<const char32_t*>(scalars.get()));
}

std::string to_utf8(const std::u32string& scalars) {
  std::string text;
  for (const char32_t c : scalars) {
    char encoded[6];
    text.append(encoded, g_unichar_to_utf8(static_cast<gunichar>(c), encoded));
  }
  return text;
}

std::u32string trimmed(const std::u32string& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), is_white_space);
  // For text that is all white space, first is the end and last is the beginning, so the
  // comparison below fails and gives an empty string.
  const auto last = std::find_if_not(text.rbegin(), text.rend(), is_white_space).base();
  return first < last ? std::u32string(first, last) : std::u32string();
}

std::u32string sanitized(std::u32string scalars) {
  // Replacement is one for one, so the length set here is final.
  if (scalars.size() > kMaxSuggestedNameCharacters) scalars.resize(kMaxSuggestedNameCharacters);
  for (char32_t& c : scalars) {
    if (is_control(c) || is_reserved_in_names(c)) c = U'_';
  }
  return scalars;
}

}  // namespace

std::string sanitize_file_name(const std::string& name) {
  return to_utf8(sanitized(to_scalars(name)));
}

std::string suggested_file_name(const std::string& title, const std::string& kind) {
  std::u32string stem = trimmed(to_scalars(title));
  const std::u32string suffix = U"." + to_scalars(kind);
  // The suffix holds at least the dot, so each pass shortens the stem. With kind "ods",
  // "Plan.ods.ods" becomes "Plan", while "Plan.ODS" stays because letter case counts.
  while (stem.ends_with(suffix)) {
    stem.resize(stem.size() - suffix.size());
  }
  // The limit covers the stem alone; the dot and kind are added after it.
  const std::u32string name = sanitized(std::move(stem));
  // Not trimmed again: a space left before a removed suffix stays.
  const bool blank = std::all_of(name.begin(), name.end(), is_white_space);
  return (blank ? std::string("Workbook") : to_utf8(name)) + "." + kind;
}

std::string lower_case_extension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  // A name ending in a dot has the extension ".", which counts as none.
  if (extension.size() <= 1 || !formats::is_valid_utf8(extension)) return {};
  extension.erase(0, 1);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

}  // namespace vemra
