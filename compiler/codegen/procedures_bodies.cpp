// Procedure bodies: SUB and FUNCTION, END SUB and END FUNCTION, EXIT SUB and EXIT
// FUNCTION, RESULT and RETVAL, the result loads and the epilogues.
#include "codegen.h"
#include "frontend.h"
#include "messages.h"
#include "procedures_internal.h"

namespace tarn::codegen::procedures {
namespace {

using assembler::Arg;
using assembler::Mnemonic;
using assembler::Reg;
using frontend::emit;
using frontend::fail;

// Registers a STD procedure keeps for the system that calls it, in push order.
constexpr std::string_view kKeptRegisters[] = {code::kPushEbx, code::kPushEsi, code::kPushEdi,
                                               code::kPushEbp};
constexpr std::string_view kRestoredRegisters[] = {code::kPopEbp, code::kPopEdi, code::kPopEsi,
                                                   code::kPopEbx};
constexpr int kKeptBytes = 16;

BlockCode blockOf(bool function) {
  return function ? BlockCode::Function : BlockCode::Sub;
}
Nesting nestingOf(bool function) {
  return function ? Nesting::Function : Nesting::Sub;
}

// mov eax,[esp + offset]; ESP as a base needs the SIB byte the encoder never writes.
void loadStackDword(CompileState& state, int offset) {
  if (offset < 128) {
    emit(state, code::kLoadEaxFromEspPlus.with({offset}));
    return;
  }
  emit(state, code::kLoadEaxFromEspFar.withDword(static_cast<uint32_t>(offset)));
}

// An integer result: a BYTE, WORD or SHORT function returns its value in that type's
// range (the result record holds whatever RESULT stored in eax).
std::string_view narrowResultLoad(const TypeName& type) {
  if (type == BasicType::Byte) return code::kMovzxEaxByteAtEbx;
  if (type == BasicType::Word) return code::kMovzxEaxWordAtEbx;
  if (type == BasicType::Short) return code::kMovsxEaxWordAtEbx;
  return "mov eax,[ebx]";
}

// The integer in eax (a dword from the stack) into a parameter variable of that type.
void storeDwordParameter(CompileState& state, const Parameter& parameter) {
  const TypeName& type = parameter.type;
  if (type == BasicType::Byte) {
    emit(state, "mov " + parameter.name + ",al");
  } else if (type == BasicType::Word || type == BasicType::Short) {
    emit(state, "mov " + parameter.name + ",ax");
  } else if (type == BasicType::Real10) {  // passed as an integer value
    emit(state, code::kPushEax);
    emit(state, code::kFildDwordAtEsp);
    emit(state, code::kPopEax);
    emit(state, "fstp " + parameter.name);
  } else {  // the dword itself, the bits of a SINGLE included
    emit(state, "mov " + parameter.name + ",eax");
  }
}

}  // namespace

void Procedures::procedureStatement(CompileState& state, bool function) {
  Blocks& blocks = controlFlow(state).blocks();
  blocks.push(blockOf(function));
  // A procedure cannot start inside an open block (another procedure included).
  blocks.checkUnclosed(state);
  blocks.enter(nestingOf(function));
  frontend::readToken(state);
  frontend::resolveTypeSuffix(state);
  const SymbolRecord* symbol = program_->symbols.lookup(state.token.text);
  const std::string_view undeclared =
      function ? messages::kDeclareFunctionFirst : messages::kDeclareSubFirst;
  if (symbol == nullptr || !isProcedure(*symbol)) fail(state, std::string(undeclared));
  const Signature signature = signatureOf(*symbol);
  const bool withBody = signature.isUserProcedure() || signature.hasStackParameters();
  if (!withBody || signature.isFunction() != function) fail(state, std::string(undeclared));
  openBody(state, signature, function);
  frontend::skipRestOfStatement(state);
}

void Procedures::openBody(CompileState& state, const Signature& signature, bool function) {
  open_ = OpenProcedure{signature, 0};
  state.procedure.name = signature.name;
  state.procedure.locals.clear();
  if (function) {
    frontend::declareDataItem(state, *program_, frontend::names::procedureResult(signature.name),
                              "dd 0,0,0", 12);
  }
  // The body stands inline: the main flow jumps over it.
  assembler::emitOp(state.sink, Mnemonic::kJmp,
                    Arg::symbol(frontend::names::procedureEnd(signature.name)));
  if (signature.hasStackParameters()) {
    assembler::emitLabel(state.sink, signature.entryLabel());
    copyStackParameters(state, signature);
  } else {
    frontend::defineLabel(state, *program_, signature.entryLabel());
  }
}

// The stack arguments go into the parameter variables, so that the body uses them like
// any procedure's. Values are copied first, while the arguments lie at esp + 4 onwards;
// then the registers the caller keeps are saved, and the texts and records that
// arguments point to are copied (their routines change registers).
void Procedures::copyStackParameters(CompileState& state, const Signature& signature) {
  int offset = 4;
  std::vector<std::pair<const Parameter*, int>> pointed;
  for (const Parameter& parameter : signature.parameters) {
    if (takesTwoDwords(parameter.type.basic())) {
      loadStackDword(state, offset);
      assembler::emitOp(state.sink, Mnemonic::kLea, Arg::of(Reg::kEdi),
                        Arg::symbol(parameter.name));
      assembler::emitOp(state.sink, Mnemonic::kMov, Arg::memory(Reg::kEdi), Arg::of(Reg::kEax));
      loadStackDword(state, offset + 4);
      emit(state, "mov [edi+4],eax");
      offset += 8;
      continue;
    }
    if (isNumeric(parameter.type.basic())) {
      loadStackDword(state, offset);
      storeDwordParameter(state, parameter);
    } else {
      pointed.emplace_back(&parameter, offset);
    }
    offset += 4;
  }
  for (std::string_view line : kKeptRegisters) emit(state, line);
  for (const auto& [parameter, argumentOffset] : pointed) {
    const SymbolRecord* variable = program_->symbols.lookup(parameter->name);
    if (variable == nullptr)
      fail(state, messages::parameterNotFound(parameter->name, parameter->type.text()));
    loadStackDword(state, argumentOffset + kKeptBytes);
    emit(state, "mov esi,eax");
    if (isStringKind(variable->field3)) {  // a zero-terminated text; none when 0
      emit(state, ".IF eax");
      emit(state, "call hLEN");
      emit(state, ".ENDIF");
      emit(state, code::kMovEcxEax);
      emit(state, "invoke bufassign,esi,ADDR " + parameter->name + ",ecx");
    } else {  // a record: its bytes
      emit(state, "lea edi," + parameter->name);
      emit(state, "mov ecx," + std::to_string(variable->size));
      emit(state, program_->commands.invoke(Template::BlockCopy));
    }
  }
}

const OpenProcedure& Procedures::requireOpen(CompileState& state, bool function) const {
  if (!open_ || open_->signature.isFunction() != function) {
    fail(state, std::string(function ? messages::kEndWhatFunction : messages::kEndWhatSub));
  }
  return *open_;
}

void Procedures::endProcedure(CompileState& state, bool function) {
  const OpenProcedure& procedure = requireOpen(state, function);
  if (function) loadResult(state, procedure);
  epilogue(state, procedure.signature);
  assembler::emitLabel(state.sink, frontend::names::procedureEnd(procedure.signature.name));
  closeBody(state, function);
}

void Procedures::closeBody(CompileState& state, bool function) {
  Blocks& blocks = controlFlow(state).blocks();
  blocks.leave(nestingOf(function));
  const BlockCode top = blocks.pop();
  open_.reset();
  state.procedure = {};
  // A block opened inside the body and not closed is named by the check, or, for a
  // block without a nesting count (WITH), by its own closing statement.
  blocks.checkUnclosed(state);
  if (top != blockOf(function)) fail(state, tarn::messages::missing(closingStatement(top)));
}

// EXIT SUB and EXIT FUNCTION: the control flow has checked that such a block is open.
void Procedures::exitProcedure(CompileState& state, bool function) {
  const OpenProcedure& procedure = requireOpen(state, function);
  if (function) loadResult(state, procedure);
  epilogue(state, procedure.signature);
}

void Procedures::loadResult(CompileState& state, const OpenProcedure& procedure) {
  if (procedure.results == 0) fail(state, std::string(messages::kMissingResult));
  const Signature& signature = procedure.signature;
  const TypeName& type = signature.returnType;
  const bool onStack = signature.hasStackParameters();
  assembler::emitOp(state.sink, Mnemonic::kLea, Arg::of(Reg::kEbx),
                    Arg::symbol(frontend::names::procedureResult(signature.name)));
  if (type == BasicType::String) {
    if (onStack) {  // a stack-parameter function returns the text's address
      emit(state, "mov eax,[ebx]");
    } else {
      emit(state, "mov esi,[ebx]");
      emit(state, "mov ecx,[ebx+4]");
    }
  } else if (isFloating(type.basic())) {
    emit(state, code::kFldTbyteAtEbx);
  } else if (type == BasicType::Int64) {
    if (onStack) {
      emit(state, "mov edx,[ebx+4]");
      emit(state, "mov eax,[ebx]");
    } else {
      emit(state, code::kFildQwordAtEbx);
    }
  } else {
    emit(state, narrowResultLoad(type));
  }
}

void Procedures::epilogue(CompileState& state, const Signature& signature) {
  if (!signature.hasStackParameters()) {
    assembler::emitOp(state.sink, Mnemonic::kRet);
    return;
  }
  for (std::string_view line : kRestoredRegisters) emit(state, line);
  if (signature.cdecl) {
    assembler::emitOp(state.sink, Mnemonic::kRet);
    return;
  }
  const int bytes = 4 * signature.argumentDwords();
  emit(state, code::kReturnPopping.with({bytes & 255, bytes >> 8}));
}

void Procedures::resultStatement(CompileState& state) {
  if (!open_ || !open_->signature.isFunction()) {
    fail(state, std::string(messages::kResultOutsideFunction));
  }
  ExpressionCompiler& expressions = codegen::expressions(state);
  if (!expressions.accept('=')) {
    frontend::readToken(state);
    fail(state, tarn::messages::expected("=", state.token.text));
  }
  ++open_->results;
  const Signature& signature = open_->signature;
  const TypeName& type = signature.returnType;
  const std::string result = frontend::names::procedureResult(signature.name);
  const auto record = [&] {
    assembler::emitOp(state.sink, Mnemonic::kLea, Arg::of(Reg::kEdi), Arg::symbol(result));
  };
  if (type == BasicType::String) {
    expressions.compileString();
    record();
    emit(state, "mov [edi],esi");
    emit(state, "mov [edi+4],ecx");
  } else if (isFloating(type.basic()) || type == BasicType::Int64) {
    expressions.compileToFpu();
    record();
    emit(state, type == BasicType::Int64
                    ? code::kFistpQwordAtEdi
                    : code::kFstpTbyteAtEdi);  // fistp qword / fstp tbyte [edi]
  } else {
    if (expressions.compileNumericFor(type) == Place::Fpu) {
      if (type == BasicType::Dword) {
        expressions.moveToEaxWide();
      } else {
        expressions.moveToEax();
      }
    }
    record();
    assembler::emitOp(state.sink, Mnemonic::kMov, Arg::memory(Reg::kEdi), Arg::of(Reg::kEax));
  }
}

// RETVAL e: the value a callback returns, in eax.
void Procedures::retvalStatement(CompileState& state) {
  codegen::expressions(state).compileInteger();
}

}  // namespace tarn::codegen::procedures
