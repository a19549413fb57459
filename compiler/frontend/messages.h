// Every text the compiler prints, in one place, exactly as users see it.
#pragma once

#include <string>
#include <string_view>

namespace tarn::messages {

// Console output of the driver.
inline constexpr std::string_view kBanner = "Tarnwick(tm) 7.2.1";
// The constants are views of string literals, so they stay valid for the whole run and cost
// nothing to pass by value. Code that needs a std::string has to convert explicitly, as the lexer
// does when it calls fail().
inline constexpr std::string_view kNotice = "  BASIC compiler for 32-bit Windows";
inline constexpr std::string_view kWorkingDirectory = "Working directory: ";
inline constexpr std::string_view kCompiling = "Compiling ";
inline constexpr std::string_view kCompilingTo = " to ";
inline constexpr std::string_view kProgressDot = ".";

// The report layout.
inline constexpr std::string_view kReportIn = "In ";
inline constexpr std::string_view kReportLine = ": Line ";
inline constexpr std::string_view kErrorPrefix = "ERROR ";
inline constexpr std::string_view kWarningPrefix = " WARNING ";
inline constexpr std::string_view kMarker = "^-error";

// Statistics and listing.
inline constexpr std::string_view kLinesIn = " source code lines in ";
inline constexpr std::string_view kSeconds = " seconds";
inline constexpr std::string_view kStatementsWith = " basic statements with ";
inline constexpr std::string_view kResources = " resources";
inline constexpr std::string_view kSymbols = " symbols, ";
inline constexpr std::string_view kDeclares = " declares, ";
inline constexpr std::string_view kGuiObjects = " GUI objects";
// The runs of blanks set where the columns start, so a change in their width has to be matched by
// the rows printed beneath.
inline constexpr std::string_view kListingHeader =
    "Symbol Table                              Type            Size    Value";

// Fixed error texts.
inline constexpr std::string_view kFatalException = "fatal exception";
inline constexpr std::string_view kIncompleteStatement = "Incomplete statement";
inline constexpr std::string_view kWithNotDefined = "WITH not defined";
inline constexpr std::string_view kDuplicateLabel = "Duplicate label";
// Raised by readStringLiteral() when the scan passes the end of the statement before a closing
// quote; a literal can't continue beyond its statement.
inline constexpr std::string_view kMissingCloseQuote = "Missing close quote";
// Raised when "&" starts a token and no H follows. A lower-case h is accepted too, although the
// text shows only the capital.
inline constexpr std::string_view kExpectedHex = "Expected &H";
inline constexpr std::string_view kExpectedEndOfStatement = "Expected end of statement";
inline constexpr std::string_view kDanglingEndif = "Dangling $ENDIF";
inline constexpr std::string_view kOptimizeNotFirst = "$OPTIMIZE not first";
// This text and the next already begin with ERROR, so putting kErrorPrefix in front would print
// the word twice.
inline constexpr std::string_view kNoObjectModule = "ERROR producing object module";
inline constexpr std::string_view kLinkFailed = "ERROR linking modules";

// Warnings.
inline constexpr std::string_view kAddictive = "Tarnwick can be addictive";
inline constexpr std::string_view kForbiddenInclude = "vovozo.inc";

// Message builders.
inline std::string expected(std::string_view what, std::string_view token) {
  // An empty token, as readToken() leaves at the end of a statement, is shown as NULL so that the
  // sentence doesn't break off: expected("THEN", "") gives "Expected THEN, but got NULL".
  return "Expected " + std::string(what) + ", but got " +
         std::string(token.empty() ? "NULL" : token);
}
inline std::string missing(std::string_view what) {
  return "Missing " + std::string(what) + " statement";
}
inline std::string dangling(std::string_view token) {
  return "Dangling END " + std::string(token);
}
inline std::string cannotExit(std::string_view token) {
  return "Cannot EXIT " + std::string(token) + " here";
}
inline std::string reserved(std::string_view token) {
  return std::string(token) + " reserved symbol; please rename";
}
inline std::string notMember(std::string_view member, std::string_view object) {
  return std::string(member) + " not member of " + std::string(object);
}
inline std::string fileNotFound(std::string_view name) {
  return "File " + std::string(name) + " not found";
}
inline std::string notFound(std::string_view name) {
  return std::string(name) + " not found";
}
inline std::string cannotDelete(std::string_view name) {
  return "Cannot delete " + std::string(name);
}
inline std::string invalidArgument(std::string_view token) {
  return std::string(token) + " invalid argument";
}
inline std::string unknownDirective(std::string_view word) {
  // Nothing is added in front, so the word has to bring its own "$": "$FOO unknown directive".
  return std::string(word) + " unknown directive";
}
inline std::string optionNotSupported(std::string_view word) {
  // Here the directive's name is supplied, so the caller passes the option word alone; passing
  // "$OPTION" as well would repeat it.
  return "$OPTION " + std::string(word) + " not supported";
}
inline std::string resourceNotFound(std::string_view file) {
  return "$RESOURCE " + std::string(file) + " not found";
}
// The nesting limits of includes and conditional blocks.
inline std::string includeTooDeep(std::string_view name) {
  // The 9 is plain text, not taken from a constant, so it has to be changed together with the
  // include limit itself. The same holds for the 7 in the next message.
  return std::string(name) + " exceeds 9 include levels";
}
inline std::string conditionalTooDeep(std::string_view directive) {
  return std::string(directive) + " exceeds 7 nested levels";
}
// A macro whose substitution would make the line longer than the compiler accepts.
inline std::string macroTooLong(std::string_view name) {
  // The name is what MacroTable::substitute() returns when it refuses a macro. The length allowed
  // there is the longest definition plus 1,048,576 characters, so it varies with the table and no
  // figure is given.
  return "Macro " + std::string(name) + " makes the line too long";
}

// Conditions and control flow.
inline constexpr std::string_view kElseWithoutIf = "ELSE without IF";
inline constexpr std::string_view kElseIfWithoutIf = "ELSEIF without IF";
inline constexpr std::string_view kEndIfWithoutIf = "END IF without IF";
inline constexpr std::string_view kNextWithoutFor = "NEXT without FOR";
inline constexpr std::string_view kDanglingWend = "Dangling WEND";
inline constexpr std::string_view kEndWhat = "END what?";
inline constexpr std::string_view kExitWhat = "EXIT what?";
inline constexpr std::string_view kUseSelectCaseFirst = "Use SELECT CASE first";
inline constexpr std::string_view kInvalidInUse = "Invalid statement in USE block";
inline std::string needStep(std::string_view name) {
  return "Need to use STEP to change " + std::string(name);
}
inline std::string notNumber(std::string_view name) {
  return std::string(name) + " is not a NUMBER";
}
inline std::string notDefined(std::string_view name) {
  return std::string(name) + " invalid or not defined";
}

}  // namespace tarn::messages
