/*
 * Rewrites formula text between the form used in memory and the form stored in an XLSX file, and
 * moves relative references by a number of rows and columns. The three public functions scan from
 * left to right and build a new text, copying quoted runs untouched so that nothing inside them is
 * taken for a name or reference. Removing markers and shifting references need no memory of
 * earlier tokens. Adding markers does, because a name bound by LET or LAMBDA is marked only within
 * its call, so PrefixWriter keeps a stack of open parentheses and the names in scope.
 */
#include "formats/xlsx_formula.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "formats/ascii_case.h"
#include "formats/cell_reference.h"
#include "formats/formula_runs.h"
#include "formats/formula_tokens.h"
#include "formats/workbook_limits.h"
#include "formats/xlsx_function_prefixes.h"

namespace vemra::formats {
namespace {

// True when the character before i cannot belong to a name, so a match at i is not the tail of a
// longer word.
bool at_token_start(std::string_view text, std::size_t i) {
  return i == 0 || !is_formula_name_char(text[i - 1]);
}

// Only the text is lowered, so the prefix must be given in lower case. The position must not
// exceed the text's size, or the unsigned subtraction would wrap.
bool has_prefix_at(std::string_view text, std::size_t i, std::string_view prefix) {
  if (text.size() - i < prefix.size()) return false;
  for (std::size_t k = 0; k < prefix.size(); ++k) {
    if (std::tolower(static_cast<unsigned char>(text[i + k])) != prefix[k]) return false;
  }
  return true;
}

// The part moved, or none when it leaves the grid.
std::optional<std::string> shifted_text(const ReferencePart& part, std::int64_t rows,
                                        std::int64_t columns) {
  std::string out;
  if (part.has_column) {
    // Indexes are zero-based and signed here, so a move past the first column or row shows up as a
    // negative number. An absolute part ignores the shift: "$B3" moved by 2 rows and 1 column
    // becomes "$B5".
    const std::int64_t column =
        static_cast<std::int64_t>(part.column) + (part.column_absolute ? 0 : columns);
    if (column < 0 || column > static_cast<std::int64_t>(kMaxColumnIndex)) return std::nullopt;
    if (part.column_absolute) out += '$';
    out += column_letters(static_cast<std::uint64_t>(column));
  }
  if (part.has_row) {
    const std::int64_t row = static_cast<std::int64_t>(part.row) + (part.row_absolute ? 0 : rows);
    if (row < 0 || row > static_cast<std::int64_t>(kMaxRowIndex)) return std::nullopt;
    if (part.row_absolute) out += '$';
    out += std::to_string(row + 1);
  }
  return out;
}

// A cell ("B3"), whole-column ("A:C") or whole-row ("2:5") reference at i,
// with its moved text.
struct ShiftedReference {
  // Characters the reference takes up in the source, which can differ from the size of the moved
  // text.
  std::size_t length;
  std::string text;
};

std::optional<ShiftedReference> shift_reference_at(std::string_view text, std::size_t i,
                                                   std::int64_t rows, std::int64_t columns) {
  auto moved = [&](std::initializer_list<ReferencePart> parts, std::size_t length) {
    std::string out;
    for (const ReferencePart& part : parts) {
      const auto piece = shifted_text(part, rows, columns);
      // One part off the grid spoils the whole reference: "A:C" moved one column left becomes
      // "#REF!", not "#REF!:B".
      if (!piece) return ShiftedReference{length, "#REF!"};
      if (!out.empty()) out += ':';
      out += *piece;
    }
    return ShiftedReference{length, out};
  };
  if (auto cell = read_reference_part(text, i, true, true);
      cell && ends_reference(text, i + cell->length)) {
    return moved({*cell}, cell->length);
  }
  // A range of whole columns or rows needs the same kind of part on both sides of the colon. A
  // lone "A" or "2" is no reference and falls through to none.
  for (const bool columns_only : {true, false}) {
    auto first = read_reference_part(text, i, columns_only, !columns_only);
    if (!first) continue;
    const std::size_t colon = i + first->length;
    if (colon >= text.size() || text[colon] != ':') continue;
    auto second = read_reference_part(text, colon + 1, columns_only, !columns_only);
    if (!second || !ends_reference(text, colon + 1 + second->length)) continue;
    return moved({*first, *second}, first->length + 1 + second->length);
  }
  return std::nullopt;
}

std::size_t name_end(std::string_view text, std::size_t start) {
  std::size_t i = start;
  while (i < text.size() && is_formula_name_char(text[i])) ++i;
  return i;
}

std::size_t skip_spaces(std::string_view text, std::size_t i) {
  while (i < text.size() &&
         (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) {
    ++i;
  }
  return i;
}

// Writes a formula with its markers added, one token at a time. Each open
// call is a frame; LET and LAMBDA frames bind the names of their leading
// arguments, which are in scope for the rest of the call.
class PrefixWriter {
 public:
  explicit PrefixWriter(std::string_view formula) : text_(formula) {
    out_.reserve(formula.size() + 16);
  }

  // Each branch advances i_ past what it copies. Plain parentheses get frames too, so their commas
  // are not counted as arguments of an enclosing LET or LAMBDA and each closing parenthesis ends
  // the right frame. A comma or closing parenthesis outside any frame is just copied.
  std::string write() {
    while (i_ < text_.size()) {
      const char c = text_[i_];
      if (c == '"' || c == '\'' || c == '[') {
        const std::size_t end = c == '[' ? bracket_run_end(text_, i_) : quoted_run_end(text_, i_);
        copy_to(end);
      } else if (c == '(') {
        open_call(Frame::plain);
      } else if (c == ',') {
        copy_to(i_ + 1);
        if (!frames_.empty()) {
          ++frames_.back().argument;
          bind_argument();
        }
      } else if (c == ')') {
        if (!frames_.empty()) {
          // Drops the names this call bound before its frame goes; names of the enclosing calls
          // stay.
          scope_.resize(frames_.back().scope_size);
          frames_.pop_back();
        }
        copy_to(i_ + 1);
      } else if (starts_formula_name(c) && at_token_start(text_, i_)) {
        write_name();
      } else {
        copy_to(i_ + 1);
      }
    }
    return std::move(out_);
  }

 private:
  struct Frame {
    enum Kind { plain, let, lambda } kind;
    // Size of scope_ when the call opened, to which closing it cuts the list back.
    std::size_t scope_size;
    // Zero-based index of the argument being read.
    int argument = 0;
  };

  void copy_to(std::size_t end) {
    out_.append(text_.substr(i_, end - i_));
    i_ = end;
  }

  // Names are stored in upper case, so the caller must pass upper case for the match to ignore
  // ASCII case.
  bool in_scope(const std::string& upper) const {
    return std::ranges::find(scope_, upper) != scope_.end();
  }

  void open_call(Frame::Kind kind) {
    copy_to(i_ + 1);
    frames_.push_back({kind, scope_.size()});
    bind_argument();
  }

  // At the start of a LET or LAMBDA argument: a lone name followed by a
  // comma is one the call binds (LET: every other argument from the first).
  void bind_argument() {
    // In LET(x,1,y,2,x+y) arguments 0 and 2 bind x and y, 1 and 3 are skipped as values, and
    // argument 4 binds nothing because x is followed by "+". A LAMBDA tries every argument; its
    // body is followed by a closing parenthesis, not a comma.
    const Frame& frame = frames_.back();
    if (frame.kind == Frame::plain || (frame.kind == Frame::let && frame.argument % 2 != 0)) return;
    const std::size_t start = skip_spaces(text_, i_);
    if (start >= text_.size() || !starts_formula_name(text_[start])) return;
    const std::size_t end = name_end(text_, start);
    const std::size_t after = skip_spaces(text_, end);
    if (after >= text_.size() || text_[after] != ',') return;
    // Spaces are copied first so that the marker touches the name. Copying the name as well moves
    // i_ past it, which keeps write_name from marking it a second time.
    copy_to(start);
    out_ += kParameterMarker;
    copy_to(end);
    scope_.push_back(ascii_upper_case(text_.substr(start, end - start)));
  }

  // A name: a function called, a bound name, or anything else (a reference,
  // a defined name) left as written.
  void write_name() {
    const std::size_t end = name_end(text_, i_);
    const std::size_t after = skip_spaces(text_, end);
    const char before = i_ > 0 ? text_[i_ - 1] : '\0';
    const char next = after < text_.size() ? text_[after] : '\0';
    // A name next to these characters is part of a sheet, range or table reference, so it gets no
    // marker even if a bound name is spelled the same.
    const bool part_of_reference = before == '!' || before == '$' || before == ':' || next == '!' ||
                                   next == '[' || next == ':' ||
                                   (end < text_.size() && text_[end] == '$');
    const std::string upper = ascii_upper_case(text_.substr(i_, end - i_));
    const bool bound = !part_of_reference && in_scope(upper);
    if (bound) {
      out_ += kParameterMarker;
    } else if (!part_of_reference && next == '(') {
      out_ += xlsx_function_prefix(upper);
    }
    copy_to(end);
    if (part_of_reference || next != '(') return;
    copy_to(after);
    // A bound name that is called, such as f in LET(f,LAMBDA(a,a+1),f(2)), opens a plain frame
    // whatever its spelling, since it is not the built-in function.
    const Frame::Kind kind = bound               ? Frame::plain
                             : upper == "LET"    ? Frame::let
                             : upper == "LAMBDA" ? Frame::lambda
                                                 : Frame::plain;
    open_call(kind);
  }

  std::string_view text_;
  std::string out_;
  // Position of the first character not yet copied to out_.
  std::size_t i_ = 0;
  std::vector<Frame> frames_;
  // Bound names, innermost last. An inner call may repeat an outer name; closing it removes only
  // the inner entry.
  std::vector<std::string> scope_;
};
}  // namespace

std::string remove_xlsx_name_prefixes(std::string_view formula) {
  // Every marker starts with "_"; most formulas have none.
  if (formula.find('_') == std::string_view::npos) return std::string(formula);
  std::string out;
  out.reserve(formula.size());
  std::size_t i = 0;
  while (i < formula.size()) {
    const char c = formula[i];
    if (c == '"' || c == '\'') {
      const std::size_t end = quoted_run_end(formula, i);
      out += formula.substr(i, end - i);
      i = end;
      continue;
    }
    if (at_token_start(formula, i)) {
      // "_xlfn._xlws.SORT" carries two markers in a row.
      bool removed = true;
      // Repeats until a full pass over the markers removes nothing, so their order in the text
      // does not matter.
      while (removed) {
        removed = false;
        for (const std::string_view prefix : kXlsxNameMarkers) {
          if (has_prefix_at(formula, i, prefix)) {
            i += prefix.size();
            removed = true;
          }
        }
      }
      if (i >= formula.size()) break;
      // A quote right after a marker goes back to the top of the loop, where the quoted run is
      // copied whole.
      if (formula[i] == '"' || formula[i] == '\'') continue;
    }
    out += formula[i];
    ++i;
  }
  return out;
}

std::string add_xlsx_name_prefixes(std::string_view formula) {
  return PrefixWriter(formula).write();
}

// Moving "A1+$B$2" by one row and one column gives "B2+$B$2": the relative reference moves and the
// absolute one is copied as it was.
std::string shift_formula_references(std::string_view formula, std::int64_t rows,
                                     std::int64_t columns) {
  std::string out;
  out.reserve(formula.size() + 8);
  std::size_t i = 0;
  while (i < formula.size()) {
    const char c = formula[i];
    if (c == '"' || c == '\'' || c == '[') {
      const std::size_t end = c == '[' ? bracket_run_end(formula, i) : quoted_run_end(formula, i);
      out += formula.substr(i, end - i);
      i = end;
      continue;
    }
    if (!is_formula_name_char(c) && c != '$') {
      out += c;
      ++i;
      continue;
    }
    if (at_token_start(formula, i)) {
      if (auto reference = shift_reference_at(formula, i, rows, columns)) {
        out += reference->text;
        i += reference->length;
        continue;
      }
    }
    // Any other token (a name, a function, a number) is copied whole.
    const std::size_t start = i;
    while (i < formula.size() && (is_formula_name_char(formula[i]) || formula[i] == '$')) ++i;
    out += formula.substr(start, i - start);
  }
  return out;
}

}  // namespace vemra::formats
