/*
 * Drives a compile from the argument list to the linked program and its exit code. run() applies
 * the arguments and opens the source, then compilePasses() repeats passes over it until one
 * finishes or aborts. A pass reads lines, splits them into statements and hands each to a
 * registered handler, whose output goes to the sink that beginPass() chose: the assembler, or a
 * listing for the optimizer. Everything shares state_, and errors travel as exceptions whose text
 * and exit code are stored there first. The object is written and linked only after a pass that
 * started compiling and did not abort.
 */
#include "compiler.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include "assembler.h"
#include "command_line.h"
#include "frontend.h"
#include "messages.h"
#include "platform.h"
#include "text.h"

namespace tarn::driver {

using frontend::CompileAbort;

namespace {

constexpr std::uint64_t kStatementsPerDot = 250;
// The resource and linker files have no directory, so they belong to the working directory, which
// selectSource() may have changed.
constexpr const char* kResourceScript = "rsrc.rc";
constexpr const char* kCompiledResources = "rsrc.res";
constexpr const char* kResourceObject = "rsrc.obj";
constexpr const char* kLinkCommands = "link.cmd";
constexpr const char* kRuntimeLibrary = "TarnRT11.lib";
constexpr const char* kOptimizer = "tarnoptim";
constexpr const char* kClassNumberVariable = "TARN_CLASS_NUMBER";
constexpr int kMaxClassNumber = 10000;
// Console input modes: window, mouse and echo input without processed input, so that
// Ctrl+C does not interrupt the compile; and back to processed, line and echo input.
constexpr unsigned kCompileInputMode = 28;
constexpr unsigned kNormalInputMode = 7;

// Dividing by 1000.0 keeps the fraction, so 1500 ms become 1.5 s; the value serves for elapsed
// time and as a random seed.
double nowSeconds() {
  return platform::tickMilliseconds() / 1000.0;
}

// TARN_CLASS_NUMBER (0 to 10000) fixes the form class name instead of the drawn number,
// for programs that are known by their class, such as the home directory's own tools,
// and for builds that must come out the same every time.
std::optional<int> fixedClassNumber() {
  const char* text = std::getenv(kClassNumberVariable);
  // Five characters are enough for the limit 10000 and keep the sum below at 99999 or less, so it
  // cannot overflow. "00042" gives 42, while "12a" and "10001" give no fixed number.
  if (text == nullptr || *text == 0 || std::strlen(text) > 5) return std::nullopt;
  int number = 0;
  for (const char* c = text; *c != 0; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
    number = number * 10 + (*c - '0');
  }
  if (number > kMaxClassNumber) return std::nullopt;
  return number;
}

// Hands every line to the assembler; a rejected line ends the compile with its
// assembler message and exit code 3.
class CheckedSink : public assembler::LineSink {
 public:
  CheckedSink(ObjectBackend& backend, frontend::CompileState& state)
      : backend_(backend), lines_(linesOf(backend)), state_(state) {}

  void emit(std::string_view text) override {
    lines_.emit(text);
    check();
  }
  void emitBytes(std::span<const uint8_t> bytes) override {
    lines_.emitBytes(bytes);
    check();
  }
  void emitWord(uint16_t value) override {
    lines_.emitWord(value);
    check();
  }
  void emitInstruction(std::string_view mnemonic, std::string_view first,
                       std::string_view second) override {
    lines_.emitInstruction(mnemonic, first, second);
    check();
  }
  void emitOp(assembler::Mnemonic mnemonic, assembler::Arg first, assembler::Arg second) override {
    lines_.emitOp(mnemonic, first, second);
    check();
  }
  void emitLabel(std::string_view name) override {
    lines_.emitLabel(name);
    check();
  }
  void emitSection(assembler::SectionSwitch section) override {
    lines_.emitSection(section);
    check();
  }
  void emitInvoke(std::string_view procedure, std::span<const assembler::Arg> arguments) override {
    lines_.emitInvoke(procedure, arguments);
    check();
  }
  void emitData(std::string_view name, std::string_view kind,
                std::string_view initialisers) override {
    lines_.emitData(name, kind, initialisers);
    check();
  }
  void emitIf(assembler::Arg condition, bool negated) override {
    lines_.emitIf(condition, negated);
    check();
  }
  void emitElse() override {
    lines_.emitElse();
    check();
  }
  void emitEndIf() override {
    lines_.emitEndIf();
    check();
  }

 private:
  // The lines go straight to the compiler's own assembler when the backend has one:
  // one call less for each of the several lines of every statement.
  static assembler::LineSink& linesOf(ObjectBackend& backend) {
    // Lines may bypass the backend here, but check() still asks the backend for failures, so a
    // backend that returns an assembler must report that assembler's errors as its own.
    if (assembler::Assembler* own = backend.assembler()) return *own;
    return backend;
  }

  void check() {
    if (!backend_.failed()) return;
    // Text and exit code are stored before the throw, because abortPass() puts in general ones
    // where it finds none.
    state_.errorText = backend_.errorText();
    state_.exitCode = ExitCode::Assembler;
    throw CompileAbort{};
  }

  ObjectBackend& backend_;
  assembler::LineSink& lines_;
  frontend::CompileState& state_;
};

// In the optimizing first pass the lines of an inline-assembly block reach the listing
// exactly as written, as they would reach the assembler in a normal pass.
class ListingSink : public assembler::LineSink {
 public:
  explicit ListingSink(std::ofstream& listing) : listing_(listing) {}
  // The listing is opened in binary mode, so the line ending must be written out in full.
  void emit(std::string_view text) override { listing_ << text << "\r\n"; }

 private:
  std::ofstream& listing_;
};

// ASM alone on a line opens an inline-assembly block.
bool opensAssemblyBlock(std::string_view line) {
  // The length test keeps out a line with anything before or after the word, such as "ASM x".
  return line.size() == 3 && frontend::hasWordAt(line, 0, "ASM");
}

}  // namespace

Compiler::Compiler(std::ostream& out, CompilerParts parts)
    : out_(out), parts_(std::move(parts)), diagnostics_(out) {
  // These pointers lead into this object's own members and into what parts_ owns, so a Compiler
  // must not be copied or moved once it is built.
  state_.reporter = &diagnostics_;
  state_.sourceFiles = parts_.files.get();
  state_.statements = &parts_.statements;
}

int Compiler::run(const std::vector<std::string>& arguments) {
  const std::string banner(messages::kBanner);
  platform::setConsoleTitle(banner);
  out_ << banner << messages::kNotice << '\n';
  try {
    // The handlers must be in order before any hook can run; a fault found here ends the run
    // before any argument is looked at.
    parts_.statements.arrange(parts_.passOrder);
  } catch (const InternalFault& fault) {
    noteInternalFault(fault);
    return finish();
  }
  state_.startSeconds = nowSeconds();
  state_.files.home = platform::executableDirectory();
  // Arguments act when they are reached: a missing source ends the run before the
  // arguments after it are seen.
  for (const std::string& argument : arguments) {
    // Options placed after the source still count, since compile() starts only when the loop is
    // done.
    if (!argument.empty() && argument[0] == '-') {
      applyOption(state_, argument);
    } else if (!argument.empty() && !selectSource(argument)) {
      return sourceNotFound();
    }
  }
  return compile();
}

bool Compiler::selectSource(const std::string& argument) {
  const SourceArgument parsed = parseSourceArgument(argument);
  if (!parsed.directory.empty()) {
    // Must come before the source is opened: files.source carries no directory. For "src\prog.bas"
    // the names become prog.bas, prog.exe and prog.tmp, all relative to src.
    platform::changeDirectory(parsed.directory);
    out_ << messages::kWorkingDirectory << parsed.directory << '\n';
  }
  auto& files = state_.files;
  files.base = parsed.base;
  files.source = parsed.source;
  files.output = files.base + ".exe";
  files.listing = files.base + ".tmp";
  sourceNamed_ = true;
  if (!frontend::openMainSource(state_, files.source)) return false;
  files.current = files.source;
  return true;
}

// Also serves a failed reopening after the optimizer, when files.source names the ".sav" file. The
// message is printed directly, not stored in errorText, where finish() would print it again.
int Compiler::sourceNotFound() {
  out_ << messages::fileNotFound(state_.files.source) << '\n';
  state_.exitCode = ExitCode::SourceError;
  return finish();
}

int Compiler::compile() {
  if (!sourceNamed_) return finish();
  try {
    return compilePasses();
  } catch (const CompileAbort&) {
  } catch (const InternalFault& fault) {
    // An internal fault keeps its own message and exit code; the other exceptions fall through to
    // the general report below.
    noteInternalFault(fault);
    return finish();
  } catch (const std::exception&) {
  }
  // Something failed outside the statement loop (the link stage): still one report
  // line, an error exit code and no resource intermediates left behind.
  frontend::setError(state_, std::string(messages::kFatalException));
  // A more specific code set before the exception is kept.
  if (state_.exitCode == ExitCode::Success) state_.exitCode = ExitCode::Fatal;
  return finish();
}

int Compiler::compilePasses() {
  for (;;) {
    beginPass();
    switch (runPass()) {
      // A directive asked for the optimizing pass: the same source is read again from its start.
      case PassEnd::Restart:
        frontend::rewindMainSource(state_);
        continue;
      case PassEnd::Optimized:
        // runOptimizer() switches the optimize option off and opens the optimized source, so the
        // next turn of the loop is a normal compile.
        if (!runOptimizer()) return sourceNotFound();
        continue;
      case PassEnd::Finished:
      case PassEnd::Aborted:
        // An aborted pass comes through here too: its statistics are still printed, but
        // abortPass() has cleared compileStarted, so nothing is linked.
        closePass();
        return finish();
    }
  }
}

// Clears what belongs to a single pass, since a second pass in the same run must not see blocks,
// macros or counts of the first. The options and the names defined on the command line are left
// alone.
void Compiler::beginPass() {
  state_.active = true;
  state_.switches.dupProcErr = true;
  state_.conditionalStack.clear();
  state_.macros.clear();
  state_.endOfSource = false;
  state_.inlineAssembly = false;
  state_.compileStarted = false;
  state_.counters.sourceLines = 0;
  state_.counters.statements = 0;
  state_.blocks = {};
  state_.line = {};
  state_.token = {};
  // An optimizing pass generates no code: it has no backend or assembler, and lines are only
  // copied to the listing. The sink is switched before the backend is released, because
  // checkedSink_ holds a reference to it.
  if (state_.options.optimize) {
    listing_.open(state_.files.listing, std::ios::binary | std::ios::trunc);
    listingSink_ = std::make_unique<ListingSink>(listing_);
    state_.sink = listingSink_.get();
    state_.assembler = nullptr;
    backend_.reset();
  } else {
    backend_ = parts_.backends();
    checkedSink_ = std::make_unique<CheckedSink>(*backend_, state_);
    state_.sink = checkedSink_.get();
    state_.assembler = backend_->assembler();
    // The main source is at the front of the file stack; its size in bytes lets the assembler
    // prepare for the amount of code to come. Other backends return no assembler.
    if (state_.assembler != nullptr && !state_.fileStack.empty()) {
      state_.assembler->reserveFor(state_.fileStack.front().content.size());
    }
    state_.linkList.clear();
  }
  // Runs last, so that its handlers find the sink and the assembler of this pass in place.
  parts_.statements.run(frontend::Hook::BeginPass, state_);
}

// The compiler's own fault, reported as such: not an error of the program.
void Compiler::noteInternalFault(const InternalFault& fault) {
  state_.errorText = messages::internalFault(fault.what());
  state_.exitCode = ExitCode::InternalFault;
}

// Turns every CompileAbort, InternalFault and standard exception of a pass into PassEnd::Aborted.
// CompileAbort needs no work here, as its thrower has already filled in state_.
Compiler::PassEnd Compiler::runPass() {
  try {
    return statementLoop();
  } catch (const CompileAbort&) {
  } catch (const InternalFault& fault) {
    noteInternalFault(fault);
  } catch (const std::exception&) {
    frontend::setError(state_, std::string(messages::kFatalException));
  }
  abortPass();
  return PassEnd::Aborted;
}

Compiler::PassEnd Compiler::statementLoop() {
  const auto& statements = parts_.statements;
  for (;;) {
    // Done before the next line is read, so an IF on the very last line is closed as well.
    if (state_.blocks.singleLineIf) statements.run(frontend::Hook::CloseSingleLineIf, state_);
    if (!frontend::readNextLine(state_)) {
      // The optimizing pass has produced only a listing, so the closing code and the final checks
      // wait for the pass that compiles.
      if (state_.options.optimize) return PassEnd::Optimized;
      endOfSource();
      return PassEnd::Finished;
    }
    // Lines inside a conditional section that is switched off are not echoed.
    if (state_.options.echo && state_.active) out_ << state_.line.text << '\n';
    for (;;) {
      const Step step = runStatement();
      if (step == Step::NextLine) break;
      if (step == Step::Restart) return PassEnd::Restart;
    }
  }
}

// Inside a CREATE block a line such as "Left = 10" is read as "object.Left = 10". The token
// becomes the name of the innermost open block with a "." after it, and the scan goes back so that
// "Left" is read next.
void Compiler::substituteCreateObject() {
  auto& token = state_.token;
  if (state_.blocks.createObjects.empty() || token.text.empty()) return;
  const std::string word = frontend::upperCase(token.text);
  // These two words must get through unchanged, to open a nested block or close the current one.
  if (word == "CREATE" || word == "END") return;
  // The statement is a member statement of the object: its first word is read again
  // as the member.
  if (!token.literal) state_.line.scan = state_.errorColumn;
  // The block's name as its CREATE line kept it (already cut to the name limit there).
  token.text = state_.blocks.createObjects.back();
  token.delimiter = '.';
  token.cls = frontend::TokenClass::Text;
  token.literal = false;
}

// Reads one statement and decides where reading goes on: the same line, the next line or a new
// pass. The end of the statement must be found before its first token is read.
Compiler::Step Compiler::runStatement() {
  frontend::findStatementEnd(state_);
  parts_.statements.run(frontend::Hook::BeginStatement, state_);
  frontend::readToken(state_);
  substituteCreateObject();
  if (state_.token.text.empty()) return endOfStatement();
  ++state_.counters.statements;
  progressDot();
  // Directives come before the test of active: a section that is switched off could otherwise
  // never be switched on again by a directive inside the skipped lines.
  if (state_.token.text.front() == '$') {
    switch (frontend::handleDirective(state_, parts_.statements)) {
      case frontend::DirectiveOutcome::SkipLine:
        return Step::NextLine;
      case frontend::DirectiveOutcome::CopyToListing:
        writeListing();
        return Step::NextLine;
      case frontend::DirectiveOutcome::StartOptimizing:
        return Step::Restart;
      case frontend::DirectiveOutcome::Done:
        return endOfStatement();
    }
  }
  if (!state_.active) return Step::NextLine;
  if (state_.options.optimize) {
    // The whole line is copied at its first statement; going on to the next line keeps its other
    // statements from copying it again.
    writeListing();
    // A line read while the block was open is its END ASM line.
    state_.inlineAssembly = opensAssemblyBlock(state_.line.text);
    return Step::NextLine;
  }
  // Held back until the first ordinary statement, so that the directives ahead of it are handled
  // before programKind is read. A source without such a statement never sets compileStarted and is
  // not linked.
  if (!state_.compileStarted) prologue();
  if (dispatch()) return Step::NextStatement;
  return endOfStatement();
}

Compiler::Step Compiler::endOfStatement() {
  const auto& line = state_.line;
  // Catches an error that a handler stored without throwing.
  if (state_.hasError()) throw CompileAbort{};
  if (state_.options.optimize || line.scan > line.lineEnd) return Step::NextLine;
  // Within a single-line IF the next statement may follow without a separator, so the check below
  // would reject valid text.
  if (state_.blocks.singleLineIf) return Step::NextStatement;
  // A scan position on the statement's last character (an unread ":") is accepted.
  if (line.scan < line.statementEnd) {
    state_.errorColumn = line.scan - 1;
    frontend::fail(state_, std::string(messages::kExpectedEndOfStatement));
  }
  return Step::NextStatement;
}

// Returns true only after a line number, as in "100 BEEP", where BEEP is still to be run as a
// statement without a separator before it.
bool Compiler::dispatch() {
  const auto& statements = parts_.statements;
  auto& token = state_.token;
  if (token.cls == frontend::TokenClass::Integer &&
      statements.has(frontend::Hook::LineNumberLabel)) {
    statements.run(frontend::Hook::LineNumberLabel, state_);
    return true;  // the rest of the line is a statement of its own
  }
  if (token.cls != frontend::TokenClass::Text) {
    frontend::fail(state_, messages::expected(messages::kCode, token.text));
  }
  // The word as written, for the report should no statement take it.
  writtenWord_.assign(token.text);
  frontend::resolveTypeSuffix(state_);
  // Taken before protectName() and the WITH step, which may change the token; the keyword search
  // below needs the word as the source has it.
  const assembler::UpperCase keyword(token.text);
  frontend::protectName(state_);
  if (token.text.front() == '.') {
    if (!statements.has(frontend::Hook::WithMember)) {
      frontend::fail(state_, std::string(messages::kWithNotDefined));
    }
    // The member statement becomes a statement of the WITH object, dispatched below.
    statements.run(frontend::Hook::WithMember, state_);
  }
  if (state_.symbols != nullptr) {
    // A declared name is taken before any keyword of the same spelling.
    if (auto symbol = state_.symbols->find(token.text);
        symbol && statements.has(frontend::Hook::DeclaredName)) {
      statements.runDeclaredName(state_, *symbol);
      return false;
    }
  }
  // The keyword test comes before the label test: in "BEEP: x = 1" the word also ends at a ":",
  // yet it is a statement and not a label.
  if (auto handler = statements.keywords.find(keyword.view());
      handler != statements.keywords.end()) {
    handler->second(state_);
  } else if (token.delimiter == ':' && statements.has(frontend::Hook::Label)) {
    statements.run(frontend::Hook::Label, state_);
  } else if (statements.has(frontend::Hook::Assignment)) {
    statements.run(frontend::Hook::Assignment, state_);
  } else {
    frontend::fail(state_, messages::expected(messages::kCode, writtenWord_));
  }
  return false;
}

void Compiler::prologue() {
  auto& files = state_.files;
  random_.seed(static_cast<std::uint32_t>(std::lround(nowSeconds())));
  if (state_.programKind != frontend::ProgramKind::Obj) {
    // The number is drawn even when the environment fixes it, so later draws from the same seed do
    // not depend on that variable.
    state_.classNumber = static_cast<int>(random_.next(kMaxClassNumber));
    if (auto fixed = fixedClassNumber()) state_.classNumber = *fixed;
  }
  files.object = files.base + ".obj";
  // The object starts the list; buildAndLink() appends the runtime library after whatever the pass
  // has added.
  state_.linkList = {files.object};
  state_.subsystem = "WINDOWS";
  if (state_.programKind == frontend::ProgramKind::Unset) {
    state_.programKind = frontend::ProgramKind::Gui;
  }
  if (state_.programKind == frontend::ProgramKind::Console) state_.subsystem = "CONSOLE";
  // Program kind, subsystem and class number must be settled before these handlers run.
  parts_.statements.run(frontend::Hook::Prologue, state_);
  if (platform::exists(files.output)) {
    platform::removeFile(files.output);
    // Looks again because the removal can fail, for instance while the program is still running.
    // An old file left here would later pass for the result of a successful link.
    if (platform::exists(files.output))
      frontend::fail(state_, messages::cannotDelete(files.output));
  }
  if (!state_.options.echo) {
    out_ << messages::kCompiling << files.current << messages::kCompilingTo << files.output;
    out_.flush();
  }
  state_.compileStarted = true;
  platform::setConsoleInputMode(kCompileInputMode);
}

// Still runs inside runPass(), so an exception thrown by one of these hooks ends the pass as
// aborted and prevents the link. The order matters: code and data are completed before the checks.
void Compiler::endOfSource() {
  const auto& statements = parts_.statements;
  statements.run(frontend::Hook::EndData, state_);
  // One compile in five; a joke that never changes the exit code.
  if (random_.next(4) == 1) diagnostics_.notice(state_, std::string(messages::kAddictive));
  frontend::emit(state_, "ret");
  statements.run(frontend::Hook::CheckOpenBlocks, state_);
  statements.run(frontend::Hook::CheckReferences, state_);
  statements.run(frontend::Hook::LibraryTable, state_);
}

void Compiler::abortPass() {
  if (!state_.hasError()) state_.errorText = messages::kFatalException;
  diagnostics_.error(state_);
  // Keeps closePass() from linking a half-built program.
  state_.compileStarted = false;
  if (state_.exitCode == ExitCode::Success) state_.exitCode = ExitCode::Fatal;
  if (listing_.is_open()) listing_.close();
}

void Compiler::closePass() {
  std::size_t userSymbols = 0;
  if (state_.symbols != nullptr) {
    // Predeclared names are in the same table and are taken off: 120 entries with 100 predeclared
    // count as 20.
    userSymbols = state_.symbols->all().size() - state_.symbols->predeclaredCount();
  }
  diagnostics_.statistics(state_, statisticsSeconds(nowSeconds() - state_.startSeconds),
                          userSymbols);
  if (state_.options.symbolTable && state_.symbols != nullptr) {
    // The backend is null when an optimizing pass was aborted.
    diagnostics_.listing(state_.symbols->all(), backend_.get());
  }
  // An error of the pass has already been reported by abortPass(); left here, finish() would print
  // it a second time. From now on the text can only come from the build.
  state_.errorText.clear();
  if (state_.compileStarted) buildAndLink();
}

bool Compiler::runOptimizer() {
  auto& files = state_.files;
  // Closing writes out the buffered lines, so the optimizer finds a complete listing.
  listing_.close();
  state_.options.optimize = false;
  state_.compileStarted = false;
  state_.macros.clear();
  out_.flush();
  // The wait is needed because the result is opened right after it. For base "prog" the listing is
  // prog.tmp and the source of the next pass is prog.sav, while the output stays prog.exe.
  platform::runAndWait({files.home + kOptimizer, files.base});
  files.source = files.base + ".sav";
  if (!frontend::openMainSource(state_, files.source)) return false;
  files.current = files.source;
  state_.optimizedPass = true;
  return true;
}

void Compiler::buildAndLink() {
  auto& files = state_.files;
  const auto& link = parts_.link;
  out_.flush();
  if (state_.counters.resources != 0 && link.buildResources) link.buildResources(state_);
  // Registered before the object is written and linked, so an interrupt during those steps does
  // not leave the resource files behind.
  platform::deleteFilesOnInterrupt({kResourceScript, kCompiledResources});
  backend_->writeObject(files.object);
  state_.linkList.push_back(files.home + kRuntimeLibrary);
  platform::setConsoleInputMode(kNormalInputMode);
  // writeObject() returns nothing, so the file itself is the test of success.
  if (!platform::exists(files.object)) {
    state_.errorText = messages::kNoObjectModule;
    state_.exitCode = ExitCode::Assembler;
    return;
  }
  if (link.runLinker) link.runLinker(state_);
  // The intermediates go whether or not the link succeeded; the test below looks only at the
  // output, which prologue() made sure did not exist beforehand.
  for (const std::string& temporary :
       {std::string(kLinkCommands), files.object, std::string(kResourceObject)}) {
    platform::removeFile(temporary);
  }
  if (!platform::exists(files.output)) {
    state_.errorText = messages::kLinkFailed;
    state_.exitCode = ExitCode::Linker;
  }
}

// The common exit of every run, also of those that never wrote a resource script. It prints the
// one error still stored and turns the exit code into the process result.
int Compiler::finish() {
  platform::removeFile(kResourceScript);
  platform::removeFile(kCompiledResources);
  if (state_.hasError()) out_ << state_.errorText << '\n';
  out_.flush();
  return static_cast<int>(state_.exitCode);
}

void Compiler::writeListing() {
  listing_ << state_.line.text << "\r\n";
}

void Compiler::progressDot() {
  // The count is raised before this call, so the first dot comes at statement 250, the next at
  // 500. With echo on, the lines themselves show the progress.
  if (state_.counters.statements % kStatementsPerDot != 0 || state_.options.echo) return;
  out_ << messages::kProgressDot;
  out_.flush();
}

}  // namespace tarn::driver
