#include "formats/odf_formula.h"

#include <cctype>

#include "formats/ascii_case.h"
#include "formats/formula_runs.h"

namespace vemra::formats {
namespace {

constexpr std::string_view kOfPrefix = "of:=";
constexpr std::string_view kOooPrefix = "oooc:=";
constexpr std::string_view kMicrosoftNamespace = "COM.MICROSOFT.";

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// The first position of `wanted` outside a quoted sheet name ('It''s' quotes
// toggle twice, so doubled quotes need no special case).
std::size_t find_outside_quotes(std::string_view text, char wanted) {
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'') {
      quoted = !quoted;
    } else if (text[i] == wanted && !quoted) {
      return i;
    }
  }
  return std::string_view::npos;
}

struct CellAddress {
  std::optional<std::string> sheet;  // already quoted
  std::string address;
  std::string text() const { return sheet ? *sheet + "!" + address : address; }
};

CellAddress split_cell_address(std::string_view text) {
  if (!text.empty() && text.front() == '.') return {std::nullopt, std::string(text.substr(1))};
  const auto dot = find_outside_quotes(text, '.');
  if (dot == std::string_view::npos) return {std::nullopt, std::string(text)};
  std::string_view sheet = text.substr(0, dot);
  while (!sheet.empty() && sheet.front() == '$') sheet.remove_prefix(1);
  std::string quoted =
      !sheet.empty() && sheet.front() == '\'' ? std::string(sheet) : quoted_sheet(sheet);
  return {std::move(quoted), std::string(text.substr(dot + 1))};
}

bool is_quoted(const std::optional<std::string>& sheet) {
  return sheet && sheet->size() >= 2 && sheet->front() == '\'' && sheet->back() == '\'';
}

std::string convert_reference(std::string_view inside, std::optional<std::string_view> own_sheet) {
  const auto colon = find_outside_quotes(inside, ':');
  if (colon == std::string_view::npos) return convert_odf_cell_address(inside);
  CellAddress first = split_cell_address(inside.substr(0, colon));
  CellAddress second = split_cell_address(inside.substr(colon + 1));
  // A range from the formula's own sheet to another spans the sheets between.
  if (!first.sheet && second.sheet && own_sheet) first.sheet = quoted_sheet(*own_sheet);
  if (is_quoted(first.sheet) && is_quoted(second.sheet) && *first.sheet != *second.sheet) {
    // Ends on two sheets span every sheet between them: 'First:Last'!A1:B2.
    const std::string span =
        first.sheet->substr(0, first.sheet->size() - 1) + ":" + second.sheet->substr(1);
    const bool one_cell = first.address == second.address;
    return span + "!" + first.address + (one_cell ? "" : ":" + second.address);
  }
  if (first.sheet && second.sheet && *first.sheet == *second.sheet) second.sheet.reset();
  return first.text() + ":" + second.text();
}

// Length of the string literal opening at `start`, or 0 when none closes. The
// longest run of other characters and doubled quotes wins; when the text ends
// inside it, the literal closes at the last doubled quote instead (what a
// backtracking match of "(?:[^"]|"")*" gives).
std::size_t string_literal_length(std::string_view text, std::size_t start) {
  std::size_t last_pair = std::string_view::npos;
  std::size_t i = start + 1;
  while (i < text.size()) {
    if (text[i] != '"') {
      ++i;
    } else if (i + 1 < text.size() && text[i + 1] == '"') {
      last_pair = i;
      i += 2;
    } else {
      return i + 1 - start;
    }
  }
  return last_pair == std::string_view::npos ? 0 : last_pair + 1 - start;
}

// Length of the bracketed reference opening at `start`, or 0 when it is not one.
std::size_t reference_length(std::string_view text, std::size_t start) {
  std::size_t i = start + 1;
  while (i < text.size() && text[i] != '[' && text[i] != ']') ++i;
  if (i >= text.size() || text[i] != ']' || i == start + 1) return 0;
  return i + 1 - start;
}

std::string_view formula_body(std::string_view attribute) {
  const std::string_view trimmed = trim_ascii_blanks(attribute);
  if (trimmed.starts_with(kOfPrefix)) return trimmed.substr(kOfPrefix.size());
  if (attribute.starts_with(kOooPrefix)) return attribute.substr(kOooPrefix.size());
  while (!attribute.empty() && attribute.front() == '=') attribute.remove_prefix(1);
  return attribute;
}

}  // namespace

std::string convert_odf_cell_address(std::string_view text) {
  return split_cell_address(text).text();
}

std::string translate_odf_formula(std::string_view attribute,
                                  std::optional<std::string_view> own_sheet) {
  const std::string_view body = formula_body(attribute);
  std::string out = "=";
  out.reserve(body.size() + 1);
  std::size_t i = 0;
  while (i < body.size()) {
    const char c = body[i];
    if (c == '"') {
      if (const std::size_t length = string_literal_length(body, i)) {
        out += body.substr(i, length);
        i += length;
        continue;
      }
    } else if (c == '[') {
      if (const std::size_t length = reference_length(body, i)) {
        out += convert_reference(body.substr(i + 1, length - 2), own_sheet);
        i += length;
        continue;
      }
    } else if (c == ';') {
      out += ',';
      ++i;
      continue;
    } else if (starts_with_ignoring_case(body.substr(i), kMicrosoftNamespace)) {
      i += kMicrosoftNamespace.size();
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace vemra::formats
