// Every text the compiler prints, exactly as users see it, and the exit codes it ends
// with. Fixed texts are constants; texts with a name or a limit in them are built by the
// functions below (messages.cpp). Nothing else in the compiler writes a message text.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarn {

// The exit code of a compile (the process's exit status).
enum class ExitCode : std::uint32_t {
  Success = 0,
  SourceError = 1,    // an error in the source (or its file missing)
  Fatal = 2,          // the compile could not go on ("fatal exception")
  Assembler = 3,      // the assembler rejected a line, or no object module
  Linker = 4,         // no executable after the link step
  InternalFault = 5,  // an unexpected state of the compiler itself: not the user's fault
};

// Thrown where the compiler finds itself in a state its own code rules out (a missing
// statement hook, an operator nobody defined). The driver reports it with
// internalFault() and ExitCode::InternalFault, never as an error in the user's source.
class InternalFault : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace messages {

// --- console output of the driver ---------------------------------------------------------
inline constexpr std::string_view kBanner = "Tarnwick(tm) 7.2.1";
inline constexpr std::string_view kNotice = "  BASIC compiler for 32-bit Windows";
inline constexpr std::string_view kWorkingDirectory = "Working directory: ";
inline constexpr std::string_view kCompiling = "Compiling ";
inline constexpr std::string_view kCompilingTo = " to ";
inline constexpr std::string_view kProgressDot = ".";

// --- the report layout --------------------------------------------------------------------
inline constexpr std::string_view kReportIn = "In ";
inline constexpr std::string_view kReportLine = ": Line ";
inline constexpr std::string_view kErrorPrefix = "ERROR ";
inline constexpr std::string_view kWarningPrefix = " WARNING ";
inline constexpr std::string_view kMarker = "^-error";

// --- statistics and listing ---------------------------------------------------------------
inline constexpr std::string_view kLinesIn = " source code lines in ";
inline constexpr std::string_view kSeconds = " seconds";
inline constexpr std::string_view kStatementsWith = " basic statements with ";
inline constexpr std::string_view kResources = " resources";
inline constexpr std::string_view kSymbols = " symbols, ";
inline constexpr std::string_view kDeclares = " declares, ";
inline constexpr std::string_view kGuiObjects = " GUI objects";
inline constexpr std::string_view kListingHeader =
    "Symbol Table                              Type            Size    Value";

// --- the end of a compile -----------------------------------------------------------------
inline constexpr std::string_view kFatalException = "fatal exception";
inline constexpr std::string_view kNoObjectModule = "ERROR producing object module";
inline constexpr std::string_view kLinkFailed = "ERROR linking modules";
std::string internalFault(std::string_view what);
inline constexpr std::string_view kNoCodeGenerator = "no code generator for this pass";
// What is wrong with the order of a hook's steps (internal faults found at start-up).
std::string stepNotAdded(std::string_view hook, std::string_view family);
std::string stepListedTwice(std::string_view hook, std::string_view family);
std::string stepNotListed(std::string_view hook, std::string_view family);

// --- warnings -----------------------------------------------------------------------------
inline constexpr std::string_view kAddictive = "Tarnwick can be addictive";
inline constexpr std::string_view kForbiddenInclude = "vovozo.inc";
inline constexpr std::string_view kByrefWarning = "Use 'As LONG' in DECLARE and 'VARPTR()' in CALL";

// --- reading the source: files, directives, macros ----------------------------------------
inline constexpr std::string_view kMissingCloseQuote = "Missing close quote";
inline constexpr std::string_view kExpectedHex = "Expected &H";
inline constexpr std::string_view kExpectedEndOfStatement = "Expected end of statement";
inline constexpr std::string_view kDanglingEndif = "Dangling $ENDIF";
inline constexpr std::string_view kOptimizeNotFirst = "$OPTIMIZE not first";
std::string fileNotFound(std::string_view name);
std::string notFound(std::string_view name);
std::string cannotDelete(std::string_view name);
std::string unknownDirective(std::string_view word);
std::string optionNotSupported(std::string_view word);
std::string resourceNotFound(std::string_view file);
std::string missingResource(std::string_view file);
std::string includeTooDeep(std::string_view name, std::size_t limit);
std::string conditionalTooDeep(std::string_view directive, std::size_t limit);
std::string macroTooLong(std::string_view name);

// --- general forms ------------------------------------------------------------------------
inline constexpr std::string_view kIncompleteStatement = "Incomplete statement";
inline constexpr std::string_view kExpectedOpen = "Expected (";
std::string expected(std::string_view what, std::string_view token);
// What `expected` and `missing` say the source lacks (keywords and punctuation are
// named as the source writes them).
inline constexpr std::string_view kUserName = "User Name";
inline constexpr std::string_view kDataType = "Data Type";
inline constexpr std::string_view kIntegerValue = "integer value";
inline constexpr std::string_view kNumber = "number";
inline constexpr std::string_view kValue = "value";
inline constexpr std::string_view kString = "string";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kLabel = "label";
inline constexpr std::string_view kVariable = "variable";
inline constexpr std::string_view kArray = "ARRAY";
inline constexpr std::string_view kCode = "code";
inline constexpr std::string_view kTypeWord = "type";
inline constexpr std::string_view kDefinition = "definition";
inline constexpr std::string_view kValueIn = "value in";
inline constexpr std::string_view kTypeMember = "TYPE/OBJECT member";
std::string expectedMember(std::string_view token);
std::string missing(std::string_view what);
std::string reserved(std::string_view token);
std::string invalidArgument(std::string_view token);
std::string notDefined(std::string_view name);
std::string notNumber(std::string_view name);
std::string notString(std::string_view name);
std::string notArray(std::string_view name);

// --- declarations -------------------------------------------------------------------------
inline constexpr std::string_view kNullSymbol = "NULL symbol";
inline constexpr std::string_view kArrayNotSupported = "Array not supported";
inline constexpr std::string_view kDuplicateLabel = "Duplicate label";
std::string unknownDataType(std::string_view type);
std::string alreadyUsed(std::string_view name);
std::string alreadyDefinedAs(std::string_view name, std::string_view type);
std::string tooManyDimensions(std::string_view name, int limit);
std::string sizeUnknown(std::string_view name);
std::string sizeNotPositive(std::string_view name);

// --- expressions and PRINT ----------------------------------------------------------------
inline constexpr std::string_view kSimplify = "Please simplify expression";
inline constexpr std::string_view kOperatorWithoutValue = "Operator without value";
inline constexpr std::string_view kMissingRelational = "Missing Relational operator";
inline constexpr std::string_view kNotNumericArray = "Not numeric ARRAY";
inline constexpr std::string_view kTypeMismatch = "Type mismatch";
inline constexpr std::string_view kMissingBracket = "Missing right ] ";
inline constexpr std::string_view kFunctionInConcatenation = "User function in concatenation";
inline constexpr std::string_view kPrintWithoutConsole =
    "PRINT without CONSOLE; need prior SHOWCONSOLE";
std::string unexpectedRelational(std::string_view op);
std::string functionNotFound(bool text, std::string_view name);

// --- control flow -------------------------------------------------------------------------
inline constexpr std::string_view kWithNotDefined = "WITH not defined";
inline constexpr std::string_view kElseWithoutIf = "ELSE without IF";
inline constexpr std::string_view kElseIfWithoutIf = "ELSEIF without IF";
inline constexpr std::string_view kEndIfWithoutIf = "END IF without IF";
inline constexpr std::string_view kNextWithoutFor = "NEXT without FOR";
inline constexpr std::string_view kDanglingWend = "Dangling WEND";
inline constexpr std::string_view kEndWhat = "END what?";
inline constexpr std::string_view kExitWhat = "EXIT what?";
inline constexpr std::string_view kUseSelectCaseFirst = "Use SELECT CASE first";
inline constexpr std::string_view kInvalidInUse = "Invalid statement in USE block";
std::string dangling(std::string_view token);
std::string cannotExit(std::string_view token);
std::string needStep(std::string_view name);
std::string missingLabel(std::string_view name);

// --- procedures ---------------------------------------------------------------------------
inline constexpr std::string_view kDeclareSubFirst = "Please use DECLARE SUB statement first";
inline constexpr std::string_view kDeclareFunctionFirst = "Use DECLARE FUNCTION statement first";
inline constexpr std::string_view kMissingResult = "Missing RESULT statement";
inline constexpr std::string_view kEndWhatSub = "END what SUB?";
inline constexpr std::string_view kEndWhatFunction = "END what FUNCTION?";
inline constexpr std::string_view kResultOutsideFunction = "Use RESULT only in FUNCTION code block";
std::string parameterNotFound(std::string_view name, std::string_view type);
std::string tooManyArguments(std::string_view name);

// --- simple statements --------------------------------------------------------------------
inline constexpr std::string_view kDoEventsWithoutForm = "DOEVENTS without FORM";
inline constexpr std::string_view kQuoteInData = "Quote in DATA";
inline constexpr std::string_view kSourceOperandNotFound = "Source operand not found";
inline constexpr std::string_view kImmediateInt = "immediate INT value";
std::string unknownVariable(std::string_view name);
std::string notSupportedFor(std::string_view type);
std::string statementNotSupported(std::string_view keyword);

// --- objects ------------------------------------------------------------------------------
inline constexpr std::string_view kNeedInt64 = "Need INT64 here";
inline constexpr std::string_view kRegistryMode = "Please use 1 for write/create; 0 for read";
inline constexpr std::string_view kNotConsoleProgram = "Not CONSOLE program";
inline constexpr std::string_view kImmediateInt17 = "immediate INT value 1-7";
std::string notMember(std::string_view member, std::string_view object);
std::string notMemberOrType(std::string_view member, std::string_view object);
std::string objectWithoutStatements(std::string_view name);
std::string objectNotFound(bool text, std::string_view type);

}  // namespace messages

// The assembler's messages: each is appended to the trimmed line it rejects.
namespace assembler::messages {

inline constexpr std::string_view kUnknownDirective = " ;unknown ASM directive";
inline constexpr std::string_view kUnknownType = " ;unknown type";
inline constexpr std::string_view kBadOperand = " ;bad operand";
inline constexpr std::string_view kUnknownOpcode = " ;unknown opcode";
inline constexpr std::string_view kNumberNotDestination = " ;number not destination";
// Beyond the language's own texts: input the generators never produce.
inline constexpr std::string_view kFileNotFound = " ;file not found";
inline constexpr std::string_view kIncludeTooDeep = " ;INCLUDE nested too deeply";
inline constexpr std::string_view kNoOpenIf = " ;no open .IF";
// A label or data name defined a second time.
inline constexpr std::string_view kAlreadyDefined = " ;name already defined";
// Appended to a name referenced in the code but defined nowhere.
inline constexpr std::string_view kUndefinedSymbol = " ;undefined symbol";

}  // namespace assembler::messages
}  // namespace tarn
