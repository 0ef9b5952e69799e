#include "formats/xlsx_number_format.h"

#include <cctype>

namespace vemra::formats {
namespace {

FormatHint classify_builtin(std::uint32_t id) {
  if (id == 46) return FormatHint::time;  // [h]:mm:ss
  // Dates without a time of day: m/d/yyyy to mmm-yy and the East Asian ones.
  const bool date = (id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 ||
                    (id >= 50 && id <= 54) || id == 57 || id == 58;
  if (date) return FormatHint::date;
  const bool time_of_day = (id >= 18 && id <= 22) || (id >= 32 && id <= 35) || id == 45 ||
                           id == 47 || id == 55 || id == 56;
  return time_of_day ? FormatHint::dateTime : FormatHint::none;
}

bool is_elapsed_bracket(std::string_view inside) {
  if (inside.empty()) return false;
  const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(inside[0])));
  if (first != 'h' && first != 'm' && first != 's') return false;
  for (const char c : inside) {
    if (std::tolower(static_cast<unsigned char>(c)) != first) return false;
  }
  return true;
}

FormatHint classify_code(std::string_view code) {
  bool date_part = false;
  bool time_part = false;
  bool elapsed = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') {
      const auto close = code.find('"', i + 1);
      if (close == std::string_view::npos) break;
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // the next character is literal or padding
    } else if (c == '[') {
      const auto close = code.find(']', i + 1);
      if (close == std::string_view::npos) break;
      if (is_elapsed_bracket(code.substr(i + 1, close - i - 1))) elapsed = true;
      i = close;
    } else {
      const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // With an hour or a second it shows a time of day; "m" alone is a month.
      if (lower == 'd' || lower == 'm' || lower == 'y') date_part = true;
      if (lower == 'h' || lower == 's') time_part = true;
    }
  }
  if (elapsed) return FormatHint::time;
  if (time_part) return FormatHint::dateTime;
  return date_part ? FormatHint::date : FormatHint::none;
}

}  // namespace

FormatHint classify_number_format(std::uint32_t id, std::optional<std::string_view> code) {
  if (code) return classify_code(*code);
  return classify_builtin(id);
}

}  // namespace vemra::formats
