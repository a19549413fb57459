// Calls: CALL, a procedure name as a statement, and a function inside an expression.
// The arguments of a user procedure are stored into its parameter variables; those of
// a library function (and of a STD procedure) are evaluated into the scratch globals
// tw0 ... tw10 and passed with "invoke".
#include <algorithm>
#include <cctype>

#include "codegen.h"
#include "frontend.h"
#include "messages.h"
#include "procedures_internal.h"

namespace tarn::codegen::procedures {
namespace {

using frontend::fail;

// Words between operands that are operators, not names.
constexpr std::string_view kOperatorWords[] = {"AND", "OR",  "XOR", "MOD",
                                               "SHL", "SHR", "INV", "NOT"};

std::string global(int number) {
  return "tw" + std::to_string(number);
}

// The next character of the statement after blanks, 0 at its end (its ":" included).
char nextCharacter(CompileState& state) {
  frontend::LineState& line = state.line;
  while (line.scan <= line.statementEnd && line.text[line.scan - 1] == ' ') ++line.scan;
  if (line.scan > line.statementEnd) return 0;
  const char c = line.text[line.scan - 1];
  return c == ':' && line.scan == line.statementEnd ? 0 : c;
}

// A delimiter the lexer took after a name belongs to what follows the name.
void giveBackDelimiter(CompileState& state) {
  frontend::Token& token = state.token;
  if (token.delimiter != 0 && token.delimiter != ' ') {
    --state.line.scan;
    if (token.delimiter == '(') --token.parenDepth;
  }
  token.delimiter = ' ';
}

// The next token for an error text: a separator stands for itself.
std::string nextForError(CompileState& state) {
  frontend::readToken(state);
  const frontend::Token& token = state.token;
  if (token.text.empty() && token.delimiter != 0) return std::string(1, token.delimiter);
  return token.text;
}

bool isOperatorWord(const std::string& upperWord) {
  for (std::string_view word : kOperatorWords) {
    if (word == upperWord) return true;
  }
  return false;
}

// Which of the arguments from the scan position on may call a routine (a procedure, a
// built-in function, or a name not declared yet). Such a call may use the scratch
// globals and the parameter variables that earlier arguments were put into. Reads
// nothing.
std::vector<bool> argumentsThatMayCall(const CompileState& state,
                                       const frontend::Declarations& program) {
  const frontend::LineState& line = state.line;
  const std::string& text = line.text;
  std::vector<bool> calls{false};
  int depth = 0;
  bool quoted = false;
  for (std::size_t at = line.scan - 1; at < line.statementEnd; ++at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (quoted || c == '"') {
      quoted = quoted != (c == '"');
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')' && depth-- == 0) break;
    if (c == ',' && depth == 0) calls.push_back(false);
    if (std::isdigit(c) || c == '&') {  // numbers and &H digits are no names
      while (at + 1 < line.statementEnd && std::isalnum(static_cast<unsigned char>(text[at + 1]))) {
        ++at;
      }
      continue;
    }
    if (!std::isalpha(c) && c != '_') continue;
    std::size_t end = at;
    while (end < line.statementEnd && (std::isalnum(static_cast<unsigned char>(text[end])) ||
                                       text[end] == '_' || text[end] == '.' || text[end] == '$')) {
      ++end;
    }
    const std::string word = text.substr(at, end - at);
    at = end - 1;
    if (isOperatorWord(frontend::upperCase(word))) continue;
    const auto symbol = program.symbols.find(word);
    if (!symbol || isProcedure(*symbol)) calls.back() = true;
  }
  return calls;
}

}  // namespace

void Procedures::callStatement(CompileState& state) {
  frontend::readToken(state);
  frontend::resolveTypeSuffix(state);
  const std::string name = state.token.text;
  const SymbolRecord* symbol = program_->symbols.lookup(name);
  if (symbol == nullptr || !isProcedure(*symbol)) {
    fail(state, tarn::messages::expected("SUB", name));
  }
  namedCall(state, *symbol);
}

void Procedures::namedCall(CompileState& state, const SymbolRecord& procedure) {
  const Signature signature = signatureOf(procedure);
  compileCall(state, signature);
  dropUnusedResult(state, signature);
}

bool Procedures::functionOperand(ExpressionCompiler& expressions, const SymbolRecord& function) {
  const Signature signature = signatureOf(function);
  compileCall(expressions.state(), signature);
  resultAfterCall(expressions, signature);
  return true;
}

void Procedures::compileCall(CompileState& state, const Signature& signature) {
  ExpressionCompiler& expressions = codegen::expressions(state);
  const bool parenthesised = expressions.accept('(');
  if (!parenthesised && signature.parameters.empty()) giveBackDelimiter(state);
  if (signature.isUserProcedure()) {
    userArguments(state, signature);
  } else {
    libraryArguments(state, signature);
  }
  if (parenthesised && !expressions.accept(')')) {
    fail(state, tarn::messages::expected(")", nextForError(state)));
  }
  if (signature.isUserProcedure()) {
    expressions.call(signature.entryLabel());
    if (calledUserProcedures_.insert(signature.name).second) {
      calledInOrder_.push_back(signature.name);
    }
    return;
  }
  const int dwords = signature.argumentDwords();
  std::string invoke = "invoke " + signature.name;
  for (int number = dwords - 1; number >= 0; --number) invoke += "," + global(number);
  // A C function is known to the linker by its undecorated name.
  if (signature.cdecl && state.assembler != nullptr) state.assembler->setCdeclLookup(true);
  expressions.emit(invoke);
  if (signature.cdecl && state.assembler != nullptr) state.assembler->setCdeclLookup(false);
  if (signature.cdecl && dwords > 0) expressions.emit("add esp," + std::to_string(4 * dwords));
}

// The "," before argument k, and the argument itself: a missing one names its parameter.
void Procedures::startArgument(CompileState& state, const Parameter& parameter, std::size_t k) {
  const bool separated = k == 0 || codegen::expressions(state).accept(',');
  const char next = nextCharacter(state);
  if (!separated || next == 0 || next == ',' || next == ')') {
    fail(state, messages::parameterNotFound(parameter.name, parameter.type.text()));
  }
}

const SymbolRecord& Procedures::parameterVariable(CompileState& state,
                                                  const Parameter& parameter) const {
  const SymbolRecord* variable = program_->symbols.lookup(parameter.name);
  if (variable == nullptr)
    fail(state, messages::parameterNotFound(parameter.name, parameter.type.text()));
  return *variable;
}

// Each argument goes into its parameter variable. When a later argument may call a
// routine, that call may change the variables earlier arguments went into (the same
// procedure's, or variables shared with another procedure): then every value waits on
// the stack until all are computed.
void Procedures::userArguments(CompileState& state, const Signature& signature) {
  const std::vector<bool> calls = argumentsThatMayCall(state, *program_);
  const bool deferred = std::find(calls.begin() + 1, calls.end(), true) != calls.end();
  std::vector<const SymbolRecord*> variables;
  for (std::size_t k = 0; k < signature.parameters.size(); ++k) {
    startArgument(state, signature.parameters[k], k);
    const SymbolRecord& variable = parameterVariable(state, signature.parameters[k]);
    if (deferred) {
      pushArgument(state, variable);
    } else {
      userArgument(state, variable);
    }
    variables.push_back(&variable);
  }
  if (!deferred) return;
  for (auto variable = variables.rbegin(); variable != variables.rend(); ++variable) {
    popArgument(state, **variable);
  }
}

void Procedures::libraryArguments(CompileState& state, const Signature& signature) {
  const int dwords = signature.argumentDwords();
  if (dwords > kScratchGlobals) fail(state, messages::tooManyArguments(signature.name));
  const std::vector<bool> calls = argumentsThatMayCall(state, *program_);
  int nextGlobal = dwords - 1;  // the first argument goes to the highest-numbered global
  for (std::size_t k = 0; k < signature.parameters.size(); ++k) {
    startArgument(state, signature.parameters[k], k);
    const bool saveFilled = k > 0 && k < calls.size() && calls[k];
    nextGlobal = libraryArgument(state, signature.parameters[k], nextGlobal, saveFilled, dwords);
  }
}

// A user procedure's argument into its parameter variable, by the variable's type.
void Procedures::userArgument(CompileState& state, const SymbolRecord& variable) {
  ExpressionCompiler& expressions = codegen::expressions(state);
  if (variable.type == BasicType::Variant) {
    if (!recordAddress(state)) fail(state, std::string(messages::kTypeMismatch));
    expressions.emit("lea edi," + variable.name);
    expressions.emit("invoke bufcopy,esi,edi,16");
  } else if (isStringKind(variable.field3)) {
    expressions.compileString();
    expressions.emit("invoke bufassign,esi,ADDR " + variable.name + ",ecx");
  } else if (isNumeric(variable.type.basic())) {
    expressions.compileNumericFor(variable.type);
    expressions.storeVariable(variable);
  } else {
    fail(state, tarn::messages::notFound(variable.type.text()));
  }
}

// The argument for `variable` onto the stack: an address, a held text (holdText), a
// floating or 64-bit value as ten bytes in three dwords, or a dword.
void Procedures::pushArgument(CompileState& state, const SymbolRecord& variable) {
  ExpressionCompiler& expressions = codegen::expressions(state);
  const TypeName& type = variable.type;
  if (type == BasicType::Variant) {
    if (!recordAddress(state)) fail(state, std::string(messages::kTypeMismatch));
    expressions.emit(code::kPushEsi);
  } else if (isStringKind(variable.field3)) {
    // Its bytes, not only where they are: a later argument may reuse that storage.
    expressions.compileString();
    expressions.holdText();
  } else if (isFloating(type.basic()) || type == BasicType::Int64) {
    expressions.compileToFpu();
    expressions.emit("sub esp,12");
    expressions.emit("mov edi,esp");
    expressions.emit(code::kFstpTbyteAtEdi);
  } else if (isNumeric(type.basic())) {
    if (expressions.compileNumericFor(type) == Place::Fpu) {
      if (type == BasicType::Dword) {
        expressions.moveToEaxWide();
      } else {
        expressions.moveToEax();
      }
    }
    expressions.emit(code::kPushEax);
  } else {
    fail(state, tarn::messages::notFound(type.text()));
  }
}

// The value pushArgument left on the stack into `variable`.
void Procedures::popArgument(CompileState& state, const SymbolRecord& variable) {
  ExpressionCompiler& expressions = codegen::expressions(state);
  const TypeName& type = variable.type;
  if (type == BasicType::Variant) {
    expressions.emit(code::kPopEsi);
    expressions.emit("lea edi," + variable.name);
    expressions.emit("invoke bufcopy,esi,edi,16");
  } else if (isStringKind(variable.field3)) {
    expressions.emit(code::kPopEsi);
    expressions.emit(code::kPopEcx);
    expressions.emit("invoke bufassign,esi,ADDR " + variable.name + ",ecx");
    expressions.dropHeldText();
  } else if (isFloating(type.basic()) || type == BasicType::Int64) {
    expressions.emit("mov edi,esp");
    expressions.emit(code::kFldTbyteAtEdi);
    expressions.emit("add esp,12");
    if (type == BasicType::Int64) {
      expressions.emit("lea edi," + variable.name);
      expressions.emit(code::kFistpQwordAtEdi);
    } else {
      expressions.emit("fstp " + variable.name);
    }
  } else {
    expressions.emit(code::kPopEax);
    expressions.setTypeRecord(kLongValue);
    expressions.setPlace(Place::Eax);
    expressions.storeVariable(variable);
  }
}

// The address of a record argument (a variable of a user type, a variant or an object,
// or an element of an array of them) into esi. False, with nothing read, when the
// argument is not such a name.
bool Procedures::recordAddress(CompileState& state) {
  const frontend::LineState lineBefore = state.line;
  const frontend::Token tokenBefore = state.token;
  frontend::readToken(state);
  frontend::resolveSuffix(state);
  const frontend::Token& token = state.token;
  const auto symbol = token.literal ? nullptr : program_->symbols.find(token.text);
  const bool record = symbol && !isProcedure(*symbol) && !frontend::isLabel(*symbol) &&
                      !isNumeric(symbol->type.basic()) && !isStringKind(symbol->field3) &&
                      (!isArray(*symbol) || token.delimiter == '(');
  if (!record) {
    state.line = lineBefore;
    state.token = tokenBefore;
    return false;
  }
  ExpressionCompiler& expressions = codegen::expressions(state);
  if (isArray(*symbol)) {
    expressions.elementAddress(*symbol);
  } else {
    expressions.emit("lea esi," + symbol->name);
  }
  return true;
}

// A library function's argument into tw + `number` (a DOUBLE or INT64 also into the
// global below); returns the number of the next argument's global. When the argument
// may call a routine, the globals already filled are kept on the stack meanwhile.
int Procedures::libraryArgument(CompileState& state, const Parameter& parameter, int number,
                                bool saveFilled, int dwords) {
  ExpressionCompiler& expressions = codegen::expressions(state);
  const SymbolRecord* variable = program_->symbols.lookup(parameter.name);
  if (variable == nullptr)
    fail(state, messages::parameterNotFound(parameter.name, parameter.type.text()));
  if (saveFilled) {
    for (int filled = dwords - 1; filled > number; --filled)
      expressions.emit("push " + global(filled));
  }
  auto restoreFilled = [&] {
    if (!saveFilled) return;
    for (int filled = number + 1; filled < dwords; ++filled)
      expressions.emit("pop " + global(filled));
  };
  const TypeName& type = parameter.type;
  if (takesTwoDwords(type.basic()) || type == BasicType::Single) {
    expressions.compileToFpu();
    restoreFilled();
    expressions.emit("mov edi,esp");
    expressions.emit("sub edi,8");
    // fstp qword [edi], fistp qword [edi], fstp dword [edi]
    expressions.emit(type == BasicType::Double  ? code::kFstpQwordAtEdi
                     : type == BasicType::Int64 ? code::kFistpQwordAtEdi
                                                : code::kFstpDwordAtEdi);
    expressions.emit("mov eax,[edi]");
    expressions.emit("mov " + global(number) + ",eax");
    if (type == BasicType::Single) return number - 1;
    expressions.emit("mov eax,[edi+4]");
    expressions.emit("mov " + global(number - 1) + ",eax");
    return number - 2;
  }
  if (isNumeric(type.basic())) {
    expressions.compileInteger();
    restoreFilled();
  } else if (isStringKind(variable->field3)) {
    // A later argument's user function may reuse this text's storage before the call.
    const bool keep = expressions.userCallInLaterArguments();
    const std::size_t position = state.line.scan;
    expressions.compileString();
    if (keep) expressions.copyText(position);
    restoreFilled();
    expressions.emit(code::kMovEaxEsi);  // the text's address
  } else if (recordAddress(state)) {
    restoreFilled();
    expressions.emit(code::kMovEaxEsi);
  } else {  // an address given as a number (0 for none)
    expressions.compileInteger();
    restoreFilled();
  }
  expressions.emit("mov " + global(number) + ",eax");
  return number - 1;
}

// Where a function's result is after the call: a user function's by its return type
// (text in esi/ecx, floating and 64-bit values on the FPU, other numbers in eax); a
// library function's as the system returns it (a text's address, or a 64-bit value in
// edx:eax, are brought to the places above).
void Procedures::resultAfterCall(ExpressionCompiler& expressions, const Signature& signature) {
  const TypeName& type = signature.returnType;
  const frontend::DataType* dataType = program_->types.find(type.text());
  const TypeRecord record{type, dataType ? dataType->size : 4,
                          dataType ? dataType->kind : frontend::DataKind::Dword};
  const bool library = !signature.isUserProcedure();
  if (type == BasicType::String) {
    if (library) {  // a zero-terminated text; none when the address is 0
      expressions.emit("mov esi,eax");
      expressions.emit(".IF eax");
      expressions.call("hLEN");
      expressions.emit(".ENDIF");
      expressions.emit(code::kMovEcxEax);
    }
    expressions.setTypeRecord(record);
    return;
  }
  if (library && type == BasicType::Int64) {
    expressions.emit("mov edi,esp");
    expressions.emit("sub edi,8");
    expressions.emit("mov [edi],eax");
    expressions.emit("mov [edi+4],edx");
    expressions.emit(code::kFildQwordAtEdi);
  }
  expressions.setTypeRecord(record);
  expressions.setPlace(isFloating(type.basic()) || type == BasicType::Int64 ? Place::Fpu
                                                                            : Place::Eax);
}

// A function called as a statement leaves no value on the FPU stack, which would fill
// up after eight such calls.
void Procedures::dropUnusedResult(CompileState& state, const Signature& signature) {
  const TypeName& type = signature.returnType;
  const bool onFpu =
      isFloating(type.basic()) || (type == BasicType::Int64 && signature.isUserProcedure());
  if (onFpu) codegen::expressions(state).emit("fstp st(0)");
}

// Every user procedure that is called must have a body somewhere in the program.
void Procedures::checkCalledProcedures(CompileState& state) const {
  for (const std::string& name : calledInOrder_) {
    if (program_->symbols.contains(frontend::names::procedureEntry(name))) continue;
    fail(state, messages::missingLabel(name));
  }
}

}  // namespace tarn::codegen::procedures
