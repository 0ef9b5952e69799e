#include "formats/xlsx_number_format.h"

#include <cctype>
#include <charconv>

namespace vemra::formats {
namespace {

FormatHint classify_builtin(std::uint32_t id) {
  if (id == 46) return FormatHint::time;  // [h]:mm:ss
  const bool date_or_time = (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || id == 45 ||
                            id == 47 || (id >= 50 && id <= 58);
  return date_or_time ? FormatHint::dateTime : FormatHint::none;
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
      if (lower == 'd' || lower == 'm' || lower == 'y' || lower == 'h' || lower == 's') {
        date_part = true;
      }
    }
  }
  if (elapsed) return FormatHint::time;
  return date_part ? FormatHint::dateTime : FormatHint::none;
}

std::optional<int> read_int(std::string_view text, std::size_t at, std::size_t digits) {
  if (at + digits > text.size()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + digits, value);
  if (error != std::errc() || end != text.data() + at + digits) return std::nullopt;
  return value;
}

// Days from 1970-01-01 in the proleptic Gregorian calendar.
std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day) {
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto year_of_era = static_cast<unsigned>(year - era * 400);
  const unsigned day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}

constexpr std::int64_t kUnixEpochSerial = 25569;  // 1970-01-01 counted from 1899-12-30

}  // namespace

FormatHint classify_number_format(std::uint32_t id, std::optional<std::string_view> code) {
  if (code) return classify_code(*code);
  return classify_builtin(id);
}

std::optional<double> iso_date_time_serial(std::string_view text) {
  const auto year = read_int(text, 0, 4);
  const auto month = read_int(text, 5, 2);
  const auto day = read_int(text, 8, 2);
  if (!year || !month || !day || text[4] != '-' || text[7] != '-' || *month < 1 || *month > 12 ||
      *day < 1 || *day > 31) {
    return std::nullopt;
  }
  double serial = static_cast<double>(days_from_civil(*year, *month, *day) + kUnixEpochSerial);
  if (text.size() == 10) return serial;
  const auto hour = read_int(text, 11, 2);
  const auto minute = read_int(text, 14, 2);
  if (text[10] != 'T' || !hour || !minute || text[13] != ':' || *hour > 24 || *minute > 59) {
    return std::nullopt;
  }
  double seconds = 0;
  if (text.size() > 16) {
    if (text[16] != ':') return std::nullopt;
    std::string_view rest = text.substr(17);
    while (!rest.empty() && (rest.back() == 'Z' || rest.back() == 'z')) rest.remove_suffix(1);
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), seconds);
    if (error != std::errc() || end != rest.data() + rest.size() || seconds < 0 || seconds >= 61) {
      return std::nullopt;
    }
  }
  return serial + (*hour * 3600.0 + *minute * 60.0 + seconds) / 86400.0;
}

}  // namespace vemra::formats
