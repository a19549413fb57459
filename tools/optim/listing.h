// The listing the compiler's first pass writes (base + ".tmp"): every active line of the
// program after includes, macros, comments and continuations, one logical line per
// line, and the lines of inline-assembly blocks as written. Read back with the
// compiler's own reader and lexer, so the optimizer sees statements and tokens exactly
// as the second pass will.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarn::optim {

struct Token {
  std::string text;       // as written, without the quotes of a literal
  std::string upper;      // upper-case copy, for keyword comparisons
  bool literal = false;   // a string literal
  bool number = false;    // a run of digits, with or without "."
  bool member = false;    // read after a "." (a member or method of an object)
  std::size_t begin = 0;  // offset of the token in the statement text
};

struct Statement {
  std::string text;           // the statement as written, with its closing ":" if it has one
  std::vector<Token> tokens;  // the tokens that are not empty
  bool raw = false;           // DATA, one-line ASM, or text the lexer cannot read: only words count

  // The index of the keyword: 0, or 1 after a line number.
  std::size_t keywordIndex() const;
  // The upper-case keyword: the first token, or the one after a line number.
  std::string keyword() const;
  // The upper-case token at the given index, or "" past the end.
  std::string word(std::size_t index) const;
};

struct Line {
  std::size_t number = 0;  // 1-based line of the listing
  std::string text;
  bool assembly = false;  // a line inside an ASM ... END ASM block, kept as written
  std::vector<Statement> statements;

  // Rebuilds the text from the statements after one of them changed.
  void joinStatements();
};

struct ListingError {
  std::size_t line = 0;
  std::string message;
};

using Listing = std::vector<Line>;

// Reads the listing text; a text that no first pass could have written (NUL bytes, a
// string literal without its closing quote, an ASM block without END ASM) is an error.
std::variant<Listing, ListingError> readListing(std::string_view text);

// A line whose first statement is a directive ("$" word).
bool isDirectiveLine(const Line& line);

// The line whose statement starts the program's code (the compiler emits the program's
// start there; directives before it act before the start, those after it do not), or
// the size of the listing when there is none. Such a line always stays.
std::size_t firstStatementLine(const Listing& listing);

// ASCII upper case, as the compiler compares keywords.
std::string upperCase(std::string_view text);

}  // namespace tarn::optim
