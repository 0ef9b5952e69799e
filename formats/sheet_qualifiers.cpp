/*
 * Rewrites the sheet names inside a formula after sheets were renamed. One loop takes a whole run
 * at a time (a string, a bracketed part, an error literal, a quoted name or a word) and copies it
 * as it stands, unless it is a qualifier for which QualifierRenamer returns new text. After a
 * replacement the index rests on the "!", which the next turn copies as an ordinary character, so
 * the new text never carries it.
 */
#include "formats/sheet_qualifiers.h"

#include <optional>

#include "formats/formula_runs.h"
#include "formats/sheet_name_text.h"

namespace vemra::formats {
namespace {

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_word_char(char c) {
  return is_letter(c) || (c >= '0' && c <= '9') || c == '_' || c == '.';
}
// A run is the stretch a plain name or an address is read from.
bool is_run_char(char c) {
  return is_word_char(c) || c == '$';
}
// Takes in "!" and "/" so that #REF! and #N/A are passed over whole; otherwise REF! would be read
// as the qualifier of a sheet called REF.
bool is_error_char(char c) {
  return is_word_char(c) || c == '/' || c == '!' || c == '?';
}

bool is_plain_name(std::string_view text) {
  // A leading digit fails, so a new name such as 2024 is written in quotes.
  if (text.empty() || !(is_letter(text.front()) || text.front() == '_')) return false;
  for (const char c : text.substr(1)) {
    if (!is_word_char(c)) return false;
  }
  return true;
}

std::size_t run_end(std::string_view text, std::size_t start) {
  while (start < text.size() && is_run_char(text[start])) ++start;
  return start;
}

class QualifierRenamer {
 public:
  explicit QualifierRenamer(const SheetRenames& renames) : renames_(renames) {}

  // The qualifier for the names (one sheet, or the two ends of a span),
  // without its "!", or nothing when none of them was renamed.
  std::optional<std::string> renamed(std::string_view first,
                                     std::optional<std::string_view> last) const {
    // Each end is looked up by itself, so a span with one renamed end keeps the other as the
    // formula wrote it.
    const auto* new_first = find(first);
    const auto* new_last = last ? find(*last) : nullptr;
    if (!new_first && !new_last) return std::nullopt;
    const std::string a = new_first ? *new_first : std::string(first);
    if (!last) return is_plain_name(a) ? a : quoted_sheet(a);
    const std::string b = new_last ? *new_last : std::string(*last);
    // One pair of quotes goes round the whole span: Jan:Mar with Jan renamed to Q 1 becomes 'Q
    // 1:Mar'.
    return is_plain_name(a) && is_plain_name(b) ? a + ":" + b : quoted_sheet(a + ":" + b);
  }

 private:
  const std::string* find(std::string_view name) const {
    const auto found = renames_.find(sheet_name_key(name));
    return found == renames_.end() ? nullptr : &found->second;
  }

  // Borrowed, and find returns pointers into it, so the map must outlive the renamer and stay
  // unchanged meanwhile.
  const SheetRenames& renames_;
};

}  // namespace

std::string rename_sheet_qualifiers(std::string_view formula, const SheetRenames& renames) {
  const QualifierRenamer renamer(renames);
  std::string out;
  out.reserve(formula.size());
  std::size_t i = 0;
  while (i < formula.size()) {
    const char c = formula[i];
    std::size_t end = i + 1;
    if (c == '"') {
      end = quoted_run_end(formula, i);
    } else if (c == '[') {
      end = bracket_run_end(formula, i);
    } else if (c == '#') {
      while (end < formula.size() && is_error_char(formula[end])) ++end;
    } else if (c == '\'') {
      end = quoted_run_end(formula, i);
      if (end < formula.size() && formula[end] == '!') {
        const std::string names = unquoted_sheet(formula.substr(i + 1, end - i - 2));
        const auto colon = names.find(':');
        // The whole text is tried first, because an old name may itself hold a colon; only when no
        // renamed sheet bore it is it split into the two ends of a span.
        auto renamed = renamer.renamed(names, std::nullopt);
        if (!renamed && colon != std::string::npos) {
          renamed = renamer.renamed(std::string_view(names).substr(0, colon),
                                    std::string_view(names).substr(colon + 1));
        }
        if (renamed) {
          out += *renamed;
          i = end;
          continue;
        }
      }
    } else if (is_run_char(c)) {
      end = run_end(formula, i);
      const std::string_view word = formula.substr(i, end - i);
      if (end < formula.size() && formula[end] == '!' && is_plain_name(word)) {
        if (const auto renamed = renamer.renamed(word, std::nullopt)) {
          out += *renamed;
          i = end;
          continue;
        }
      } else if (end + 1 < formula.size() && formula[end] == ':' && is_plain_name(word)) {
        // A range such as A1:B2 also gets here, but no "!" follows B2, so only A1 is copied and
        // the scan goes on from the colon.
        const std::size_t last_end = run_end(formula, end + 1);
        const std::string_view last = formula.substr(end + 1, last_end - end - 1);
        if (last_end < formula.size() && formula[last_end] == '!' && is_plain_name(last)) {
          if (const auto renamed = renamer.renamed(word, last)) {
            out += *renamed;
            i = last_end;
            continue;
          }
        }
      }
    }
    out += formula.substr(i, end - i);
    i = end;
  }
  return out;
}

}  // namespace vemra::formats
