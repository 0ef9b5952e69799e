/*
 * Turns the XML events of a string item into plain text, and plain text into the forms a file can
 * hold. In the collector, start and end open and shut a gate, text appends while the gate is open,
 * and take decodes what was gathered and resets the state for the next item. The free functions
 * work in one pass over their input and share no state. Escaping as _xHHHH_ and escaping XML
 * markup are separate steps.
 */
#include "formats/xlsx_text.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace vemra::formats {
namespace {

void append_utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    // Three bytes are enough, since four hexadecimal digits end at 0xFFFF: 0x20AC becomes E2 82
    // AC.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Whether text[i] starts "_x" with four hexadecimal digits and "_".
bool escape_at(std::string_view text, std::size_t i) {
  // The length test must come before text[i + 6], which would otherwise read past a short tail.
  if (text.compare(i, 2, "_x") != 0 || i + 7 > text.size() || text[i + 6] != '_') return false;
  for (std::size_t k = i + 2; k < i + 6; ++k) {
    if (!std::isxdigit(static_cast<unsigned char>(text[k]))) return false;
  }
  return true;
}

// A control character XML cannot hold: all below U+0020 but tab, line feed
// and carriage return.
bool is_xml_control(char c) {
  return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

}  // namespace

void XlsxTextCollector::start(std::string_view local) {
  // A <t> inside <rPh> leaves the gate shut, so the reading aid never mixes with the text.
  if (local == "rPh") ++phonetic_depth_;
  if (local == "t" && phonetic_depth_ == 0) in_t_ = true;
}

void XlsxTextCollector::end(std::string_view local) {
  if (local == "rPh") --phonetic_depth_;
  if (local == "t") in_t_ = false;
}

void XlsxTextCollector::text(std::string_view chars) {
  if (in_t_) text_.append(chars);
}

std::string XlsxTextCollector::take() {
  // Decoding waits for the whole item because an escape can arrive split over several text calls.
  std::string decoded = decode_xlsx_escapes(text_.text());
  text_.clear();
  phonetic_depth_ = 0;
  in_t_ = false;
  return decoded;
}

std::string decode_xlsx_escapes(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_') {
      std::uint32_t code = 0;
      const char* first = text.data() + i + 2;
      const auto [end, error] = std::from_chars(first, first + 4, code, 16);
      // Half a surrogate pair has no UTF-8 form, so "_xD800_" stays as the literal characters.
      const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
      if (error == std::errc() && end == first + 4 && !surrogate) {
        append_utf8(out, code);
        i += 7;
        continue;
      }
    }
    out += text[i];
    ++i;
  }
  return out;
}

std::string escape_xlsx_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_xml_control(text[i])) {
      constexpr std::string_view kHex = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(text[i]);
      // Control characters lie below 0x20, so the first two digits are 00: 0x1B gives "_x001B_".
      out.append("_x00").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xF]).append("_");
      continue;
    }
    // Only the underscore is escaped: "_x0041_" becomes "_x005F" plus the unchanged "_x0041_", and
    // decoding turns the leading "_x005F_" back into "_".
    if (escape_at(text, i)) out.append("_x005F");
    out += text[i];
  }
  return out;
}

std::string xml_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string without_xml_controls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (!is_xml_control(c)) out += c;
  }
  return out;
}

}  // namespace vemra::formats
