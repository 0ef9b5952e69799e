#include "formats/xlsx_number_format.h"

#include <cctype>
#include <vector>

namespace vemra::formats {
namespace {

FormatHint classify_builtin(std::uint32_t id) {
  if (id == 46) return FormatHint::duration;  // [h]:mm:ss
  // Dates without a time of day: m/d/yyyy to mmm-yy and the East Asian ones.
  const bool date = (id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 ||
                    (id >= 50 && id <= 54) || id == 57 || id == 58;
  if (date) return FormatHint::date;
  if (id == 22) return FormatHint::dateTime;  // m/d/yy h:mm
  // Times of day without a date: h:mm AM/PM to h:mm:ss, mm:ss, mmss.0 and the East Asian ones.
  const bool time_of_day = (id >= 18 && id <= 21) || (id >= 32 && id <= 35) || id == 45 ||
                           id == 47 || id == 55 || id == 56;
  return time_of_day ? FormatHint::time : FormatHint::none;
}

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool is_elapsed_bracket(std::string_view inside) {
  if (inside.empty()) return false;
  const char first = lower(inside[0]);
  if (first != 'h' && first != 'm' && first != 's') return false;
  for (const char c : inside) {
    if (lower(c) != first) return false;
  }
  return true;
}

// The length of an AM/PM or A/P marker at the start of `rest`, or 0.
std::size_t clock_marker_length(std::string_view rest) {
  for (const std::string_view marker : {std::string_view("am/pm"), std::string_view("a/p")}) {
    if (rest.size() < marker.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < marker.size() && same; ++i) same = lower(rest[i]) == marker[i];
    if (same) return marker.size();
  }
  return 0;
}

FormatHint classify_code(std::string_view code) {
  // The date and time letters in order, one per run ("yyyy" is one 'y').
  std::vector<char> runs;
  bool elapsed = false;
  bool clock = false;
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
      const std::string_view inside = code.substr(i + 1, close - i - 1);
      if (is_elapsed_bracket(inside)) {
        elapsed = true;
        runs.push_back(lower(inside[0]));
      }
      i = close;
    } else if (const auto marker = clock_marker_length(code.substr(i)); marker > 0) {
      clock = true;
      i += marker - 1;
    } else {
      const char letter = lower(c);
      if (letter != 'y' && letter != 'm' && letter != 'd' && letter != 'h' && letter != 's')
        continue;
      if (runs.empty() || runs.back() != letter || lower(code[i - 1]) != letter)
        runs.push_back(letter);
    }
  }
  bool date_part = false;
  bool time_part = clock;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const char letter = runs[i];
    // "m" after an hour or before a second counts minutes; elsewhere months.
    const bool minutes = letter == 'm' && ((i > 0 && runs[i - 1] == 'h') ||
                                           (i + 1 < runs.size() && runs[i + 1] == 's'));
    if (letter == 'h' || letter == 's' || minutes) {
      time_part = true;
    } else {
      date_part = true;
    }
  }
  if (elapsed) return FormatHint::duration;
  if (date_part) return time_part ? FormatHint::dateTime : FormatHint::date;
  return time_part ? FormatHint::time : FormatHint::none;
}

}  // namespace

FormatHint classify_number_format(std::uint32_t id, std::optional<std::string_view> code) {
  if (code) return classify_code(*code);
  return classify_builtin(id);
}

}  // namespace vemra::formats
