#include "formats/defined_name_text.h"

#include <string>

#include "formats/ascii_case.h"

namespace vemra::formats {
namespace {

constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// `letter` followed by nothing but digits ("R", "R12", "C3").
bool is_letter_and_digits(std::string_view text, char letter) {
  return !text.empty() && text[0] == letter &&
         text.substr(1).find_first_not_of(kDigits) == std::string_view::npos;
}

// R1C1 forms: R, C, R2, C3, RC, R2C3 and the like (upper case).
bool looks_like_r1c1(std::string_view upper) {
  if (is_letter_and_digits(upper, 'C')) return true;
  const std::size_t c = upper.find('C');
  if (!is_letter_and_digits(upper.substr(0, c), 'R')) return false;
  return c == std::string_view::npos || is_letter_and_digits(upper.substr(c), 'C');
}

// A1 forms: one to three letters and one to seven digits (upper case).
bool looks_like_a1(std::string_view upper) {
  const std::size_t letters = upper.find_first_not_of(kCapitals);
  if (letters == std::string_view::npos || letters == 0 || letters > 3) return false;
  const std::string_view digits = upper.substr(letters);
  return digits.size() <= 7 && digits.find_first_not_of(kDigits) == std::string_view::npos;
}

}  // namespace

bool is_defined_name_text(std::string_view name, std::size_t max_length) {
  if (name.empty() || name.size() > max_length || !(is_letter(name[0]) || name[0] == '_')) {
    return false;
  }
  for (const char c : name) {
    if (!is_letter(c) && kDigits.find(c) == std::string_view::npos && c != '_' && c != '.') {
      return false;
    }
  }
  const std::string upper = ascii_upper_case(name);
  return upper != "TRUE" && upper != "FALSE" && !looks_like_a1(upper) && !looks_like_r1c1(upper);
}

}  // namespace vemra::formats
