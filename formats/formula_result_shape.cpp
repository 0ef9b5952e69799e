/*
 * Works out from a formula's tokens, without calculating anything, whether it gives one value, an
 * array, a range or a result the text does not tell. analyse_formula tokenizes the text and runs a
 * ShapeParser once over it. Its rules descend from the loosest operator to single operands,
 * consume tokens through the shared position at_, and hand shapes back up for the operators to
 * merge. Ranges met outside calls are gathered on the way. A rule that answers none ends the whole
 * parse, so depth_ and calls_ need not be restored on those paths.
 */
#include "formats/formula_result_shape.h"

#include <algorithm>
#include <array>
#include <optional>

#include "formats/ascii_case.h"

namespace vemra::formats {
namespace {

using Kind = FormulaResultShape::Kind;
using Token = FormulaToken;
using TokenKind = FormulaTokenKind;

// Functions that give one value here whatever their arguments: aggregates,
// counts and lookups.
constexpr std::array<std::string_view, 48> kSingleValueFunctions = {
    "AGGREGATE", "AND",     "AVERAGE",     "AVERAGEA", "AVERAGEIF",  "AVERAGEIFS", "CHOOSE",
    "COLUMNS",   "CONCAT",  "CONCATENATE", "COUNT",    "COUNTA",     "COUNTBLANK", "COUNTIF",
    "COUNTIFS",  "HLOOKUP", "INDEX",       "LARGE",    "LOOKUP",     "MATCH",      "MAX",
    "MAXA",      "MAXIFS",  "MEDIAN",      "MIN",      "MINA",       "MINIFS",     "MODE",
    "OR",        "PRODUCT", "ROWS",        "SMALL",    "STDEV",      "STDEV.P",    "STDEV.S",
    "SUBTOTAL",  "SUM",     "SUMIF",       "SUMIFS",   "SUMPRODUCT", "SUMSQ",      "TEXTJOIN",
    "VAR",       "VAR.P",   "VAR.S",       "VLOOKUP",  "XMATCH",     "XOR",
};
// Functions that give a range of a size their arguments compute.
constexpr std::array<std::string_view, 2> kRangeFunctions = {"INDIRECT", "OFFSET"};
// Functions that give the value of one of their arguments after the first
// (IF) or of one of their arguments (IFERROR, IFNA): one value when each is.
constexpr std::array<std::string_view, 3> kChoosingFunctions = {"IF", "IFERROR", "IFNA"};

// Parentheses, calls, signs and powers nested deeper than this are not followed.
constexpr int kMaxDepth = 256;

// Both constants keep the default size of 1 x 1, so a caller must look at the kind before it
// relies on the size.
constexpr FormulaResultShape kUnknown{};
constexpr FormulaResultShape kSingle{Kind::single};

// The value an operator takes of an operand: a range's values.
FormulaResultShape as_operand(FormulaResultShape shape) {
  if (shape.kind != Kind::reference) return shape;
  // INDIRECT and OFFSET give a range of 0 x 0; its values have no known size, so an operator over
  // them gives an unknown result.
  if (!shape.sized()) return kUnknown;
  shape.kind = Kind::array;
  return shape;
}

// Two operands broadcast as the editor's operators do: a side of one
// stretches to the other's; sides that differ otherwise give one error value.
FormulaResultShape broadcast(FormulaResultShape a, FormulaResultShape b) {
  a = as_operand(a);
  b = as_operand(b);
  // Tested before the sizes, because an unknown shape also says 1 x 1 and would pass for one
  // value.
  if (a.kind == Kind::unknown || b.kind == Kind::unknown) return kUnknown;
  if (a.kind == Kind::single && b.kind == Kind::single) return kSingle;
  // A single value counts as 1 x 1 and so fits any size. A 3 x 1 column with a 1 x 4 row gives 3 x
  // 4; 3 x 1 with 2 x 1 does not fit.
  const auto fits = [](std::uint64_t x, std::uint64_t y) { return x == 1 || y == 1 || x == y; };
  if (!fits(a.rows, b.rows) || !fits(a.columns, b.columns)) return kSingle;
  return {Kind::array, std::max(a.rows, b.rows), std::max(a.columns, b.columns)};
}

class ShapeParser {
 public:
  ShapeParser(std::string_view formula, std::vector<Token> tokens)
      : formula_(formula), tokens_(std::move(tokens)) {}

  FormulaAnalysis analyse() {
    const auto shape = comparison();
    // Tokens left over, as in "1 2", mean the grammar did not cover the text. The ranges gathered
    // so far are dropped along with the shape.
    if (!shape || at_ < tokens_.size() || shape->kind == Kind::unknown) return {};
    return {*shape, std::move(loose_ranges_)};
  }

 private:
  // Every rule answers none when the text is not a formula it can follow.
  using Shape = std::optional<FormulaResultShape>;

  const Token* peek() const { return at_ < tokens_.size() ? &tokens_[at_] : nullptr; }
  std::string_view text(const Token& token) const {
    return formula_.substr(token.start, token.end - token.start);
  }
  bool next_is(TokenKind kind, std::string_view op = {}) const {
    const Token* token = peek();
    return token && token->kind == kind && (op.empty() || text(*token) == op);
  }
  bool take(TokenKind kind, std::string_view op = {}) {
    if (!next_is(kind, op)) return false;
    ++at_;
    return true;
  }

  // Reads one precedence level, grouping from the left: "1-2-3" merges 1 and 2 first. It loops
  // instead of recursing, so a long chain of operators uses up no nesting depth.
  template <typename Operand>
  Shape binary_level(Operand operand, std::initializer_list<std::string_view> ops) {
    Shape left = (this->*operand)();
    while (left) {
      const Token* token = peek();
      if (!token || token->kind != TokenKind::op ||
          std::ranges::find(ops, text(*token)) == ops.end()) {
        break;
      }
      ++at_;
      const Shape right = (this->*operand)();
      if (!right) return std::nullopt;
      left = broadcast(*left, *right);
    }
    return left;
  }

  // The loosest level, and the entry point for a whole formula, a parenthesised part and a call's
  // argument.
  Shape comparison() {
    return binary_level(&ShapeParser::concatenation, {"=", "<>", "<", ">", "<=", ">="});
  }
  Shape concatenation() { return binary_level(&ShapeParser::additive, {"&"}); }
  Shape additive() { return binary_level(&ShapeParser::multiplicative, {"+", "-"}); }
  Shape multiplicative() { return binary_level(&ShapeParser::power, {"*", "/"}); }

  // Counts one more level of nesting; false past the deepest followed.
  bool nest() { return ++depth_ <= kMaxDepth; }

  // Groups from the right, so "2^3^2" is read as 2^(3^2). The base comes from unary, so a sign
  // binds tighter than the power: "-2^2" is (-2)^2.
  Shape power() {
    const Shape base = unary();
    if (!base || !take(TokenKind::op, "^")) return base;
    if (!nest()) return std::nullopt;
    const Shape exponent = power();
    --depth_;
    if (!exponent) return std::nullopt;
    return broadcast(*base, *exponent);
  }

  // A percent sign binds tighter than a sign before it. Either one turns a range into its values:
  // "A1:A3" alone stays a reference, while "-A1:A3" is a 3 x 1 array.
  Shape unary() {
    if (take(TokenKind::op, "+") || take(TokenKind::op, "-")) {
      if (!nest()) return std::nullopt;
      const Shape operand = unary();
      --depth_;
      return operand ? Shape(as_operand(*operand)) : std::nullopt;
    }
    Shape operand = primary();
    while (operand && take(TokenKind::percent)) operand = as_operand(*operand);
    return operand;
  }

  Shape primary() {
    const Token* token = peek();
    if (!token) return std::nullopt;
    // The token is consumed before its kind is looked at, so the rules called below start at the
    // token after it.
    ++at_;
    switch (token->kind) {
      case TokenKind::number:
      case TokenKind::text:
      case TokenKind::logical:
      case TokenKind::error:
        return kSingle;
      case TokenKind::reference:
        return reference(*token);
      case TokenKind::name:
      case TokenKind::bracketed:
        // Unknown is a shape, not a failure: parsing goes on, and SUM of a name is still one
        // value.
        return kUnknown;
      case TokenKind::function:
        return call(*token);
      case TokenKind::open:
        return parenthesised();
      default:
        return std::nullopt;
    }
  }

  Shape reference(const Token& token) {
    const FormulaReference& reference = token.reference;
    // Inside a call the function decides how a range is read, so ranges count as loose only while
    // no call is open.
    if (!reference.one_cell() && calls_ == 0) loose_ranges_.push_back(token);
    if (reference.spans_sheets) return kUnknown;
    if (reference.one_cell()) return kSingle;
    return FormulaResultShape{Kind::reference, reference.rows(), reference.columns()};
  }

  // The shape passes through unchanged, so "(A1:A3)" is still a reference.
  Shape parenthesised() {
    if (!nest()) return std::nullopt;
    const Shape inner = comparison();
    --depth_;
    if (!inner || !take(TokenKind::close)) return std::nullopt;
    return inner;
  }

  // Arguments are parsed in full even for functions whose result ignores them, since the closing
  // parenthesis has to be found and a malformed argument makes the formula one that cannot be
  // followed.
  Shape call(const Token& name) {
    if (!take(TokenKind::open) || !nest()) return std::nullopt;
    ++calls_;
    std::vector<FormulaResultShape> arguments;
    if (!take(TokenKind::close)) {
      do {
        // In "IF(A1,,2)" the second argument is empty. Nothing is consumed here; the loop's
        // condition takes the comma, or the check after the loop takes the parenthesis.
        if (next_is(TokenKind::comma) || next_is(TokenKind::close)) {
          arguments.push_back(kSingle);  // an empty argument
          continue;
        }
        const Shape argument = comparison();
        if (!argument) return std::nullopt;
        arguments.push_back(*argument);
      } while (take(TokenKind::comma));
      if (!take(TokenKind::close)) return std::nullopt;
    }
    --depth_;
    --calls_;
    const std::string upper = ascii_upper_case(text(name));
    if (std::ranges::find(kSingleValueFunctions, upper) != kSingleValueFunctions.end()) {
      return kSingle;
    }
    if (std::ranges::find(kRangeFunctions, upper) != kRangeFunctions.end()) {
      // The size 0 x 0 marks the range as unsized, which sized() reports.
      return FormulaResultShape{Kind::reference, 0, 0};
    }
    if (std::ranges::find(kChoosingFunctions, upper) != kChoosingFunctions.end()) {
      // IF's condition is skipped. The min below keeps the start within the list when IF has no
      // arguments.
      const std::size_t first_value = upper == "IF" ? 1 : 0;
      const bool single =
          std::all_of(arguments.begin() + std::min(first_value, arguments.size()), arguments.end(),
                      [](const FormulaResultShape& shape) { return shape.kind == Kind::single; });
      return single ? kSingle : kUnknown;
    }
    return kUnknown;
  }

  std::string_view formula_;
  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  // The levels of nesting entered at this point, and the calls among them.
  int depth_ = 0;
  int calls_ = 0;
  std::vector<Token> loose_ranges_;
};

}  // namespace

// The loose ranges hold their sheet qualifiers as views into `formula`, so the text must outlive
// the result.
FormulaAnalysis analyse_formula(std::string_view formula) {
  return ShapeParser(formula, formula_tokens(formula)).analyse();
}

}  // namespace vemra::formats
