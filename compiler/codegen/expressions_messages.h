// The texts the expression compiler and PRINT report, exactly as users see them.
#pragma once

#include <string>
#include <string_view>

namespace tarn::codegen::messages {

// Fixed texts are views of string literals, valid for the whole run; texts that quote a name or
// token are built by the functions below.
inline constexpr std::string_view kIncompleteStatement = "Incomplete statement";
inline constexpr std::string_view kSimplify = "Please simplify expression";
inline constexpr std::string_view kOperatorWithoutValue = "Operator without value";
inline constexpr std::string_view kMissingRelational = "Missing Relational operator";
inline constexpr std::string_view kNotNumericArray = "Not numeric ARRAY";
inline constexpr std::string_view kTypeMismatch = "Type mismatch";
// The space after the bracket is part of the reported text.
inline constexpr std::string_view kMissingBracket = "Missing right ] ";
inline constexpr std::string_view kDuplicateLabel = "Duplicate label";
inline constexpr std::string_view kFunctionInConcatenation = "User function in concatenation";
inline constexpr std::string_view kPrintWithoutConsole =
    "PRINT without CONSOLE; need prior SHOWCONSOLE";

// The view is copied into a std::string first because "+" does not join a literal and a
// string_view.
inline std::string unexpectedRelational(std::string_view op) {
  return "Unexpected relational operator " + std::string(op);
}
inline std::string notNumber(std::string_view name) {
  return std::string(name) + " is not a NUMBER";
}
inline std::string notString(std::string_view name) {
  return std::string(name) + " is not a STRING";
}
// An empty token is shown as NULL, so readMember finding no name after the dot reports "Expected .
// but got NULL".
inline std::string expectedMember(std::string_view token) {
  return "Expected . but got " + std::string(token.empty() ? "NULL" : token);
}
inline std::string notFound(std::string_view type) {
  return std::string(type) + " not found";
}
// Both parameters are views, so swapped arguments would still compile; the member comes first.
inline std::string notMember(std::string_view member, std::string_view object) {
  return std::string(member) + " not member of " + std::string(object);
}
// For numeric operands, an unknown name gets this only before "("; otherwise it is declared
// implicitly.
inline std::string notDefined(std::string_view name) {
  return std::string(name) + " invalid or not defined";
}
// loadOperand passes the delimiter when the token is empty, so NULL appears there only when the
// delimiter is 0 too.
inline std::string expected(std::string_view what, std::string_view token) {
  return "Expected " + std::string(what) + ", but got " +
         std::string(token.empty() ? "NULL" : token);
}

}  // namespace tarn::codegen::messages
