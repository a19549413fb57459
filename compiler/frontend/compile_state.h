// The compile state: everything the driver, the front end and the code generator share
// during one run. The driver owns the single instance and passes it by reference; there
// are no other channels between the stages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "code_snippets.h"
#include "line_sink.h"
#include "macro_table.h"
#include "messages.h"
#include "source_files.h"

namespace tarn::assembler {
class Assembler;
}

namespace tarn::codegen {
class Generator;
}

namespace tarn::frontend {

class Reporter;
class SymbolLookup;
struct StatementTable;

// Option flags of the command line; the directives of the same name set and clear them.
struct Options {
  bool echo = false;         // -C: echo every active source line
  bool escapeChars = false;  // -E, $ESCAPECHARS
  bool optimize = false;     // -O, $OPTIMIZE: two-pass optimizing mode
  bool equalPrec = false;    // -P, $EQUALPREC
  bool symbolTable = false;  // -S, $SYMBOLTABLE
  bool typeCheck = false;    // -T, $TYPECHECK, $OPTION EXPLICIT
  bool upperCase = false;    // -U, $UPPERCASE: identifiers read in upper case
  std::string includeDir;    // -I: prefix tried for include files and libraries
  std::string resourceDir;   // -R: prefix tried for resource files
};

// Switches set only by directives.
struct Switches {
  bool arrayPos = false;               // $ARRAYPOS
  bool dupArgErr = false;              // $DUPARGERR
  bool dupProcErr = true;              // $DUPPROCERR, set again at the start of every pass
  std::string defaultType = "DOUBLE";  // type of undeclared variables ($OPTION DIM)
};

// The names of the files of one compile.
struct FileNames {
  std::string home;     // directory of the compiler, with a trailing separator
  std::string base;     // stem of every other name
  std::string source;   // the main source as opened
  std::string output;   // base + ".exe"
  std::string object;   // base + ".obj"
  std::string listing;  // base + ".tmp", the optimizing mode's preprocessed source
  std::string current;  // name shown in "Compiling" and in reports
};

// The current logical line. Positions are 1-based: the character at position p is
// text[p - 1]. Words are compared with it without regard to case (upperAt).
struct LineState {
  std::string text;      // after continuation, comment removal and macros
  std::size_t scan = 1;  // next character to read
  std::size_t statementEnd = 0;
  std::size_t lineEnd = 0;
};

// The class of the token last read: a word or string literal (Text), an integer, a real
// number, or nothing. Resolving a type suffix makes a word the type the suffix names
// ("$" leaves it Text).
enum class TokenClass : std::uint8_t {
  None,
  Text,
  Integer,
  Real,
  Byte,
  Word,
  Dword,
  Short,
  Long,
  Single,
  Double,
};

// The token last read by the lexer.
struct Token {
  std::string text;  // without the quotes of a literal
  TokenClass cls = TokenClass::None;
  char delimiter = 0;    // the character that ended the token; 0 when the statement ended
  bool literal = false;  // the token is a string literal
  bool member = false;   // a word ended at "."; the next token keeps its dots
  int parenDepth = 0;    // every "(" the lexer consumes opens one expression level

  bool isNumber() const { return cls == TokenClass::Integer || cls == TokenClass::Real; }
};

// One open source file: the main file at depth 0, includes above it.
struct SourceEntry {
  std::string name;      // as opened, at most 256 characters
  std::string content;   // the whole file
  std::size_t next = 0;  // offset of the next physical line
  std::size_t lineNumber = 0;
};

inline constexpr std::size_t kMaxIncludeDepth = 9;
inline constexpr std::size_t kMaxConditionalDepth = 7;
inline constexpr std::size_t kMaxFileNameLength = 256;

// Counters of the statistics.
struct Counters {
  std::uint64_t sourceLines = 0;  // logical non-empty lines
  std::uint64_t statements = 0;   // first tokens read
  std::uint64_t resources = 0;
  std::uint64_t guiObjects = 0;
  std::uint64_t declares = 0;
};

// Block state of the code generator that the statement loop consults.
struct BlockState {
  bool singleLineIf = false;               // an IF ... THEN statement awaits its end
  std::vector<std::string> createObjects;  // objects of the open CREATE blocks
};

// A procedure being compiled: its local names are stored with its name as prefix.
struct ProcedureScope {
  std::string name;
  std::unordered_set<std::string> locals;
};

// The kind of program $APPTYPE names. Any word is accepted; one that names none of
// these makes a program without an entry routine.
enum class ProgramKind : std::uint8_t {
  Unset,    // no $APPTYPE yet: the prologue makes it a GUI program
  Console,  // CONSOLE
  Gui,      // GUI
  Cgi,      // CGI: a Windows program without windows
  Dll,      // DLL
  Obj,      // OBJ: an object module
  Other,    // any other word
};

// The kind a word after $APPTYPE names (upper case).
ProgramKind programKindOf(std::string_view word);

struct CompileState {
  Options options;
  Switches switches;
  FileNames files;

  // Defined names ($DEFINE, -D, $APPTYPE CONSOLE) with the number of times each was
  // added: the list may hold a name more than once, and $UNDEF removes one of them.
  std::unordered_map<std::string, int> definedNames;
  MacroTable macros;

  bool active = true;                  // false inside a false $IFDEF branch
  std::vector<bool> conditionalStack;  // active flag in force at each open $IFDEF
  bool inlineAssembly = false;         // lines go to the assembler unchanged

  std::vector<SourceEntry> fileStack;  // index = include depth
  LineState line;
  Token token;
  std::size_t errorColumn = 1;  // where the report's marker goes

  bool compileStarted = false;
  bool endOfSource = false;
  bool optimizedPass = false;  // the pass over the optimizer's output
  ExitCode exitCode = ExitCode::Success;
  std::string errorText;
  Counters counters;
  double startSeconds = 0;

  ProgramKind programKind = ProgramKind::Unset;
  std::string subsystem = "WINDOWS";
  int classNumber = 0;  // window-class number drawn by the prologue
  std::vector<std::string> linkList;

  BlockState blocks;
  ProcedureScope procedure;
  bool readingTypeMembers = false;  // TYPE/OBJECT members skip the reserved-word prefix

  // Services: where generated lines go (none in the optimizing first pass), where
  // warnings are reported, where source files come from, what names are declared.
  assembler::LineSink* sink = nullptr;
  assembler::Assembler* assembler = nullptr;  // behind the sink, for symbols and directives
  Reporter* reporter = nullptr;
  const SourceFiles* sourceFiles = nullptr;
  const SymbolLookup* symbols = nullptr;
  // The statement families' hooks, for statements that reach another family's (an
  // object member declaring a resource).
  const StatementTable* statements = nullptr;
  // The code generator's own state (expression compiler, block stack ...), made by the
  // code generator on first use.
  std::shared_ptr<codegen::Generator> generator;

  std::size_t includeDepth() const { return fileStack.empty() ? 0 : fileStack.size() - 1; }
  bool hasError() const { return !errorText.empty(); }
};

// Thrown by the message builders to leave the statement at once; the driver catches it
// and reports the error text. Never escapes the driver.
struct CompileAbort {};

// Sets the error text unless one is pending (there is one error per run) and returns.
void setError(CompileState& state, std::string text);
// Sets the error text and leaves the statement at once.
[[noreturn]] void fail(CompileState& state, std::string text);

// Emits one generated line (or several separated by line ends) to the assembler.
void emit(CompileState& state, std::string_view text);
// Emits a fixed machine-code line as its bytes.
void emit(CompileState& state, const code::Line& line);

// Receives warnings; implemented by the driver's diagnostics.
class Reporter {
 public:
  virtual ~Reporter() = default;
  virtual void warning(CompileState& state, const std::string& text) = 0;
};

}  // namespace tarn::frontend
