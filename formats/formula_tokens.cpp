/*
 * Splits a formula into tokens in one pass from left to right and reads the cell addresses in it.
 * formula_tokens runs a Tokenizer once: read_token chooses by the character at i_, and the branch
 * or reader it picks finds the token's end and hands it to add. Text that fits no kind becomes an
 * `other` token, so tokenizing itself does not fail. Addresses are built by read_address from
 * parts, with ends_reference telling them from longer names. Sheet qualifiers are views into the
 * formula, which must outlive the tokens.
 */
#include "formats/formula_tokens.h"

#include <algorithm>

#include "formats/ascii_case.h"
#include "formats/formula_runs.h"
#include "formats/workbook_limits.h"

namespace vemra::formats {
namespace {

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_blank(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

std::size_t skip_blanks(std::string_view text, std::size_t i) {
  while (i < text.size() && is_blank(text[i])) ++i;
  return i;
}

std::size_t name_end(std::string_view text, std::size_t i) {
  while (i < text.size() && is_formula_name_char(text[i])) ++i;
  return i;
}

struct ReadReference {
  FormulaReference reference;
  std::size_t end;
};

// The reference from its two corners as written, its area in order.
FormulaReference spanning(const ReferencePart& first, const ReferencePart& last) {
  FormulaReference reference;
  reference.area = {{std::min(first.row, last.row), std::min(first.column, last.column)},
                    {std::max(first.row, last.row), std::max(first.column, last.column)}};
  reference.column_absolute = first.column_absolute;
  reference.row_absolute = first.row_absolute;
  return reference;
}

// A cell, an area of cells, whole columns or whole rows at i.
std::optional<ReadReference> read_address(std::string_view text, std::size_t i) {
  // Cells are tried first. In "A1:B2C" the second corner runs on into a name, so only A1 is read
  // and the colon is left for the next token.
  if (const auto cell = read_reference_part(text, i, true, true)) {
    const std::size_t colon = i + cell->length;
    if (colon < text.size() && text[colon] == ':') {
      const auto last = read_reference_part(text, colon + 1, true, true);
      if (last && ends_reference(text, colon + 1 + last->length)) {
        return ReadReference{spanning(*cell, *last), colon + 1 + last->length};
      }
    }
    if (ends_reference(text, colon)) return ReadReference{spanning(*cell, *cell), colon};
  }
  // "A:C" is read in the first round and "1:3" in the second. Both sides must be of the same sort,
  // and a lone "A" or "1" without a colon is not an address.
  for (const bool columns : {true, false}) {
    const auto first = read_reference_part(text, i, columns, !columns);
    if (!first) continue;
    const std::size_t colon = i + first->length;
    if (colon >= text.size() || text[colon] != ':') continue;
    auto last = read_reference_part(text, colon + 1, columns, !columns);
    if (!last || !ends_reference(text, colon + 1 + last->length)) continue;
    ReferencePart from = *first;
    if (columns) {
      // The missing coordinate is filled in from one edge of the grid to the other, so rows() and
      // columns() give the full extent of a whole column or row.
      from.row = 0, last->row = kMaxRowIndex;
    } else {
      from.column = 0, last->column = kMaxColumnIndex;
    }
    ReadReference read{spanning(from, *last), colon + 1 + last->length};
    read.reference.whole_columns = columns;
    read.reference.whole_rows = !columns;
    return read;
  }
  return std::nullopt;
}

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  std::vector<FormulaToken> tokens() {
    for (i_ = skip_blanks(text_, 0); i_ < text_.size(); i_ = skip_blanks(text_, i_)) {
      read_token();
    }
    // Moves the list out, so a Tokenizer serves for one call.
    return std::move(tokens_);
  }

 private:
  // The token starts at i_, so readers must leave i_ alone until they call this. The end must lie
  // past i_, or the loop in tokens() would not advance.
  void add(FormulaTokenKind kind, std::size_t end, FormulaReference reference = {}) {
    tokens_.push_back({kind, i_, end, reference});
    i_ = end;
  }

  // Tells a "#" written after an operand, as in "A1#", from the start of an error value; the
  // former ends up as an `other` token.
  bool follows_operand() const {
    if (tokens_.empty()) return false;
    const FormulaTokenKind last = tokens_.back().kind;
    return last == FormulaTokenKind::reference || last == FormulaTokenKind::name ||
           last == FormulaTokenKind::close;
  }

  void read_token() {
    const char c = text_[i_];
    const char next = i_ + 1 < text_.size() ? text_[i_ + 1] : '\0';
    if (c == '"') {
      add(FormulaTokenKind::text, quoted_run_end(text_, i_));
    } else if (c == '#' && !follows_operand()) {
      // An error value written out: "#N/A", "#DIV/0!".
      std::size_t end = i_ + 1;
      while (end < text_.size() &&
             (is_formula_name_char(text_[end]) || text_[end] == '/' || text_[end] == '?')) {
        ++end;
      }
      if (end < text_.size() && text_[end] == '!') ++end;
      // A "#" with nothing readable after it is not an error value.
      add(end > i_ + 1 ? FormulaTokenKind::error : FormulaTokenKind::other, end);
    } else if (c == '\'') {
      read_quoted_sheet();
    } else if (c == '[') {
      add(FormulaTokenKind::bracketed, bracket_run_end(text_, i_));
    } else if (c == '{') {
      read_array_constant();
    } else if (is_digit(c) || (c == '.' && is_digit(next))) {
      read_number_or_rows();
    } else if (c == '$' || starts_formula_name(c)) {
      // Comes after the number branch, since digits continue a name but do not start one.
      read_word();
    } else if ((c == '<' && (next == '=' || next == '>')) || (c == '>' && next == '=')) {
      // Two-character operators are tested before single ones, or "<=" would split into "<" and
      // "=".
      add(FormulaTokenKind::op, i_ + 2);
    } else if (std::string_view("+-*/^&=<>").find(c) != std::string_view::npos) {
      add(FormulaTokenKind::op, i_ + 1);
    } else if (c == '%') {
      add(FormulaTokenKind::percent, i_ + 1);
    } else if (c == '(') {
      add(FormulaTokenKind::open, i_ + 1);
    } else if (c == ')') {
      add(FormulaTokenKind::close, i_ + 1);
    } else if (c == ',') {
      add(FormulaTokenKind::comma, i_ + 1);
    } else {
      add(FormulaTokenKind::other, i_ + 1);
    }
  }

  // 'Data'!A1, 'Jan:Mar'!B2:C3; a quoted text without an address is no reference.
  void read_quoted_sheet() {
    const std::size_t end = quoted_run_end(text_, i_);
    if (end < text_.size() && text_[end] == '!') {
      if (auto read = read_address(text_, end + 1)) {
        read->reference.sheet = text_.substr(i_, end + 1 - i_);
        // `end` is just past the closing quote, so this length leaves out both quotes. A colon in
        // the name, as in 'Jan:Mar', marks a span of sheets.
        read->reference.spans_sheets =
            unquoted_sheet(text_.substr(i_ + 1, end - i_ - 2)).find(':') != std::string::npos;
        add(FormulaTokenKind::reference, read->end, read->reference);
        return;
      }
    }
    add(FormulaTokenKind::other, end);
  }

  void read_array_constant() {
    std::size_t end = i_ + 1;
    while (end < text_.size() && text_[end] != '}') {
      // Strings are skipped whole, so the brace inside {"a}",1} does not end the constant.
      end = text_[end] == '"' ? quoted_run_end(text_, end) : end + 1;
    }
    // Without a closing brace the token runs to the end of the text, and min keeps it from going
    // one past.
    add(FormulaTokenKind::bracketed, std::min(end + 1, text_.size()));
  }

  void read_number_or_rows() {
    // "1:3" starts like a number but names rows, so the address is tried first.
    if (auto rows = read_address(text_, i_); rows && rows->reference.whole_rows) {
      add(FormulaTokenKind::reference, rows->end, rows->reference);
      return;
    }
    std::size_t end = i_;
    while (end < text_.size() && (is_digit(text_[end]) || text_[end] == '.')) ++end;
    if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
      std::size_t exponent = end + 1;
      if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-')) ++exponent;
      // The "e" belongs to the number only when a digit follows it, after an optional sign: "2e+3"
      // is one number, while "2e" gives the number 2 and then a name.
      if (exponent < text_.size() && is_digit(text_[exponent])) {
        end = exponent;
        while (end < text_.size() && is_digit(text_[end])) ++end;
      }
    }
    add(FormulaTokenKind::number, end);
  }

  // A call, a qualified reference, a reference, a table reference, a
  // logical value or a name.
  void read_word() {
    // A "$" is not a name character, so for "$A$1" the word is empty and the tests on word_end
    // send it straight to read_address.
    const std::size_t word_end = name_end(text_, i_);
    const std::size_t after = skip_blanks(text_, word_end);
    // Calls come before addresses: LOG10 is also a valid cell address, and only the parenthesis
    // shows it to be a function. Blanks may stand between the two.
    if (word_end > i_ && after < text_.size() && text_[after] == '(') {
      add(FormulaTokenKind::function, word_end);
      return;
    }
    if (word_end > i_ && word_end < text_.size()) {
      std::size_t bang = word_end;
      bool spans = false;
      // For "Jan:Mar!B2" this moves past the second sheet name to the "!". "A1:B2" takes this path
      // too, finds no "!" and is read as an area further down.
      if (text_[bang] == ':' && bang + 1 < text_.size() && starts_formula_name(text_[bang + 1])) {
        bang = name_end(text_, bang + 1);
        spans = true;
      }
      if (bang < text_.size() && text_[bang] == '!') {
        if (auto read = read_address(text_, bang + 1)) {
          read->reference.sheet = text_.substr(i_, bang + 1 - i_);
          read->reference.spans_sheets = spans;
          add(FormulaTokenKind::reference, read->end, read->reference);
          return;
        }
      }
    }
    // Addresses come before names, so "AB12" is a cell, while "ABCD1", with too many letters for a
    // column, is a name.
    if (auto read = read_address(text_, i_)) {
      add(FormulaTokenKind::reference, read->end, read->reference);
      return;
    }
    if (word_end == i_) {
      add(FormulaTokenKind::other, i_ + 1);
    } else if (word_end < text_.size() && text_[word_end] == '[') {
      add(FormulaTokenKind::bracketed, bracket_run_end(text_, word_end));
    } else {
      const std::string upper = ascii_upper_case(text_.substr(i_, word_end - i_));
      const bool logical = upper == "TRUE" || upper == "FALSE";
      add(logical ? FormulaTokenKind::logical : FormulaTokenKind::name, word_end);
    }
  }

  std::string_view text_;
  std::size_t i_ = 0;
  std::vector<FormulaToken> tokens_;
};

}  // namespace

bool starts_formula_name(char c) {
  // Bytes from 0x80 up belong to non-ASCII characters in UTF-8, so such names stay whole. The cast
  // is needed where char is signed and those bytes are negative.
  return is_letter(c) || c == '_' || c == '\\' || static_cast<unsigned char>(c) >= 0x80;
}

bool is_formula_name_char(char c) {
  return is_letter(c) || is_digit(c) || c == '_' || c == '.' || c == '\\' ||
         static_cast<unsigned char>(c) >= 0x80;
}

std::optional<ReferencePart> read_reference_part(std::string_view text, std::size_t i,
                                                 bool want_column, bool want_row) {
  ReferencePart part;
  const std::size_t start = i;
  if (want_column) {
    if (i < text.size() && text[i] == '$') part.column_absolute = true, ++i;
    const std::size_t letters = i;
    while (i < text.size() && is_letter(text[i]) && i - letters < 4) ++i;
    if (i == letters || i - letters > 3) return std::nullopt;
    part.has_column = true;
    for (std::size_t k = letters; k < i; ++k) {
      // Letters count in base 26 with A as 1, and masking 0x20 folds lower case into upper: "AB"
      // is 1 * 26 + 2 = 28, then 27 once made zero-based below.
      part.column = part.column * 26 + static_cast<std::uint64_t>((text[k] & ~0x20) - 'A' + 1);
    }
    if (--part.column > kMaxColumnIndex) return std::nullopt;
  }
  if (want_row) {
    if (i < text.size() && text[i] == '$') part.row_absolute = true, ++i;
    const std::size_t digits = i;
    while (i < text.size() && is_digit(text[i]) && i - digits < 8) ++i;
    if (i == digits) return std::nullopt;
    for (std::size_t k = digits; k < i; ++k) part.row = part.row * 10 + (text[k] - '0');
    // Row 0 is refused before the decrement, which would otherwise wrap around to a huge index.
    if (part.row == 0 || --part.row > kMaxRowIndex) return std::nullopt;
    part.has_row = true;
  }
  part.length = i - start;
  return part;
}

bool ends_reference(std::string_view text, std::size_t i) {
  // What follows decides: "A1B" goes on as a name, "LOG10(" as a call and "A1!" as a sheet
  // qualifier. A colon does end a reference, so read_address must look for a second corner first.
  return i >= text.size() ||
         (!is_formula_name_char(text[i]) && text[i] != '(' && text[i] != '!' && text[i] != '$');
}

std::vector<FormulaToken> formula_tokens(std::string_view formula) {
  return Tokenizer(formula).tokens();
}

}  // namespace vemra::formats
