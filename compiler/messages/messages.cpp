/*
 * Builds the message texts that contain a name, a type, a keyword or a limit. The builders put
 * their fixed words around the arguments through joined, which copies the pieces into a new
 * string, so the result does not depend on the caller's views. Texts of more than three pieces
 * nest one call in another. Words used by several messages come from small helpers: orNull for an
 * empty token, kindOf for the two value kinds, stepOfHook for a step's name.
 */
#include "messages.h"

namespace tarn::messages {
namespace {

// The third piece may be left out. Pieces may be views of temporaries made in the call, such as a
// number's text, because those live until the whole expression has been evaluated and the text is
// copied by then.
std::string joined(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string text(a);
  text += b;
  text += c;
  return text;
}

// Keeps a message readable when there is no token to show: the text ends in "but got NULL" instead
// of stopping after "got".
std::string_view orNull(std::string_view token) {
  return token.empty() ? "NULL" : token;
}

// The hook comes first in the arguments but last in the text: hook "open" and family "print" give:
// the step "print" of hook open. The hook is appended separately because joined takes three pieces
// at most.
std::string stepOfHook(std::string_view hook, std::string_view family) {
  return joined("the step \"", family, "\" of hook ") + std::string(hook);
}

std::string_view kindOf(bool text) {
  return text ? "STRING" : "NUMERIC";
}

}  // namespace

std::string internalFault(std::string_view what) {
  return joined("Internal compiler fault (not an error in the program): ", what);
}

std::string stepNotAdded(std::string_view hook, std::string_view family) {
  return joined("no statement family added ", stepOfHook(hook, family));
}

std::string stepListedTwice(std::string_view hook, std::string_view family) {
  return joined(stepOfHook(hook, family), " is listed twice");
}

std::string stepNotListed(std::string_view hook, std::string_view family) {
  return joined(stepOfHook(hook, family), " is missing from the pass order");
}

std::string fileNotFound(std::string_view name) {
  return joined("File ", name, " not found");
}
std::string notFound(std::string_view name) {
  return joined(name, " not found");
}
std::string cannotDelete(std::string_view name) {
  return joined("Cannot delete ", name);
}
std::string unknownDirective(std::string_view word) {
  return joined(word, " unknown directive");
}
std::string optionNotSupported(std::string_view word) {
  return joined("$OPTION ", word, " not supported");
}
std::string resourceNotFound(std::string_view file) {
  return joined("$RESOURCE ", file, " not found");
}
std::string missingResource(std::string_view file) {
  return joined("$RESOURCE ", file);
}
// The name "a.inc" with limit 8 gives "a.inc exceeds 8 include levels". The number is joined to
// the middle piece first to stay within three pieces.
std::string includeTooDeep(std::string_view name, std::size_t limit) {
  return joined(name, " exceeds " + std::to_string(limit), " include levels");
}
std::string conditionalTooDeep(std::string_view directive, std::size_t limit) {
  return joined(directive, " exceeds " + std::to_string(limit), " nested levels");
}
std::string macroTooLong(std::string_view name) {
  return joined("Macro ", name, " makes the line too long");
}

// The inner call builds the tail, so expected("number", "") gives "Expected number, but got NULL".
std::string expected(std::string_view what, std::string_view token) {
  return joined("Expected ", what, joined(", but got ", orNull(token)));
}
std::string expectedMember(std::string_view token) {
  return joined("Expected . but got ", orNull(token));
}
// Adds the word "statement" itself, so callers pass just what is lacking: "NEXT" gives "Missing
// NEXT statement".
std::string missing(std::string_view what) {
  return joined("Missing ", what, " statement");
}
std::string reserved(std::string_view token) {
  return joined(token, " reserved symbol; please rename");
}
std::string invalidArgument(std::string_view token) {
  return joined(token, " invalid argument");
}
std::string notDefined(std::string_view name) {
  return joined(name, " invalid or not defined");
}
std::string notNumber(std::string_view name) {
  return joined(name, " is not a NUMBER");
}
std::string notString(std::string_view name) {
  return joined(name, " is not a STRING");
}
std::string notArray(std::string_view name) {
  return joined(name, " is not an ARRAY");
}

std::string unknownDataType(std::string_view type) {
  return joined(type, " unknown data type");
}
std::string alreadyUsed(std::string_view name) {
  return joined(name, " already used; try another name");
}
std::string alreadyDefinedAs(std::string_view name, std::string_view type) {
  return joined(name, " already defined as ", type);
}
std::string tooManyDimensions(std::string_view name, int limit) {
  return joined(name, " exceeds " + std::to_string(limit), " dimensions");
}
std::string sizeUnknown(std::string_view name) {
  return joined("Size of ", name, " unknown");
}
std::string sizeNotPositive(std::string_view name) {
  return joined("Size of ", name, " <= zero!");
}

std::string unexpectedRelational(std::string_view op) {
  return joined("Unexpected relational operator ", op);
}
// The flag picks the first word: true with "Foo" gives "STRING function Foo not found", false
// starts with "NUMERIC".
std::string functionNotFound(bool text, std::string_view name) {
  return joined(kindOf(text), " function ", joined(name, " not found"));
}

// The token is the word after END, so "IF" gives "Dangling END IF".
std::string dangling(std::string_view token) {
  return joined("Dangling END ", token);
}
std::string cannotExit(std::string_view token) {
  return joined("Cannot EXIT ", token, " here");
}
std::string needStep(std::string_view name) {
  return joined("Need to use STEP to change ", name);
}
// Goes through missing, so the text also ends in "statement": "Foo" gives "Missing Foo
// label/procedure statement".
std::string missingLabel(std::string_view name) {
  return missing(joined(name, " label/procedure"));
}

// Shows the parameter as a declaration writes it: "x" and "LONG" give "x AS LONG not found".
std::string parameterNotFound(std::string_view name, std::string_view type) {
  return joined(name, " AS ", joined(type, " not found"));
}
std::string tooManyArguments(std::string_view name) {
  return joined("Too many arguments for ", name);
}

std::string unknownVariable(std::string_view name) {
  return joined(name, " unknown variable");
}
std::string notSupportedFor(std::string_view type) {
  return joined("Not supported for ", type);
}
std::string statementNotSupported(std::string_view keyword) {
  return joined(keyword, " statement not supported");
}

std::string notMember(std::string_view member, std::string_view object) {
  return joined(member, " not member of ", object);
}
// Extends the text of notMember, so a change of wording there shows up here too.
std::string notMemberOrType(std::string_view member, std::string_view object) {
  return joined(notMember(member, object), " or not type-matched");
}
std::string objectWithoutStatements(std::string_view name) {
  return joined("Object ", name);
}
std::string objectNotFound(bool text, std::string_view type) {
  return joined(kindOf(text), " Object ", joined(type, " not found"));
}

}  // namespace tarn::messages
