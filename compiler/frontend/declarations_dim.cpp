// DIM and STATIC, REDIM, the declaration side of CREATE, the DEF type statements and
// CONST.
#include <cctype>

#include "code_snippets.h"
#include "declarations_internal.h"
#include "lexer.h"
#include "messages.h"
#include "reader.h"

namespace tarn::frontend::declarations {
namespace {

constexpr std::uint32_t kStringElementSize = 256;
constexpr std::size_t kMaxCreateName = 64;

struct Bounds {
  int dimensions = 0;
  bool lowerBounds = false;
};

// Reads the word TO after a bound, if that is what follows.
bool acceptTo(CompileState& state) {
  if (state.token.delimiter != ' ' && state.token.delimiter != 0) return false;
  const LineState saved = state.line;
  const Token savedToken = state.token;
  readToken(state);
  if (tokenIs(state, "TO")) return true;
  state.line = saved;
  state.token = savedToken;
  return false;
}

// Passes on the lines of a bound expression and notes whether they may change ebx,
// which points into the descriptor: an array element loads its array's address there,
// and a called routine or procedure may use it.
class EbxWatch final : public assembler::LineSink {
 public:
  explicit EbxWatch(CompileState& state) : state_(state), next_(state.sink) { state.sink = this; }
  ~EbxWatch() override { state_.sink = next_; }
  EbxWatch(const EbxWatch&) = delete;
  EbxWatch& operator=(const EbxWatch&) = delete;

  void emit(std::string_view text) override {
    const std::string lower = lowerCase(text);
    for (const char* word : {"ebx", "call", "invoke"}) {
      if (lower.find(word) != std::string::npos) changed_ = true;
    }
    if (next_ != nullptr) next_->emit(text);
  }
  bool changed() const { return changed_; }

 private:
  static std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
  }

  CompileState& state_;
  assembler::LineSink* next_;
  bool changed_ = false;
};

// One bound into eax. When its code may have changed ebx, ebx is pointed at the
// dimension's bound slot again, so that the store cannot land in another array.
void compileBound(CompileState& state, Declarations& program, const std::string& name,
                  int dimension) {
  if (!program.compileInteger) fail(state, std::string(messages::kFatalException));
  bool changed = false;
  {
    EbxWatch watch(state);
    program.compileInteger(state);
    changed = watch.changed();
  }
  if (!changed) return;
  emit(state, "lea ebx," + name);
  emit(state, "add ebx," + std::to_string(code::kArrayLowerBounds + 4 * (dimension - 1)));
}

// The bounds in parentheses, "(" already read: stores each into the descriptor at
// ebx (the bound tables start 24 bytes into it) and returns what was given.
Bounds compileBounds(CompileState& state, Declarations& program, const std::string& name) {
  Bounds bounds;
  emit(state, "lea ebx," + name);
  emit(state, "add ebx," + std::to_string(code::kArrayLowerBounds));
  for (;;) {
    if (++bounds.dimensions > kMaxArrayDimensions)
      fail(state, messages::tooManyDimensions(name, kMaxArrayDimensions));
    compileBound(state, program, name, bounds.dimensions);
    if (acceptTo(state)) {
      emit(state, code::kStoreEaxAtEbx);
      bounds.lowerBounds = true;
      compileBound(state, program, name, bounds.dimensions);
    }
    // ebx addresses the dimension's lower bound; its upper bound follows at the same place
    // in the table of upper bounds.
    emit(state, code::kStoreEaxAtEbxPlus.with({code::kArrayUpperBounds - code::kArrayLowerBounds}));
    if (accept(state, ',')) {
      emit(state, "add ebx,4");
      continue;
    }
    if (!accept(state, ')')) fail(state, messages::expected(")", state.token.text));
    return bounds;
  }
}

// mov byte [ebx+field],value: a byte field of the descriptor at ebx.
code::Line byteField(int field, int value) {
  return code::kStoreByteAtEbxPlus.with({field, value});
}

// The rest of the descriptor and the call that allocates the elements; `keep` keeps the
// contents of an array that already has elements (REDIM).
void initialiseArray(CompileState& state, const std::string& name, std::uint32_t elementSize,
                     const TypeName& elementType, const Bounds& bounds, bool keep) {
  emit(state, "lea ebx," + name);
  emit(state, "mov eax," + std::to_string(elementSize));
  emit(state, code::kStoreEaxAtEbxPlus.with({code::kArrayStrides}));
  emit(state, byteField(code::kArrayLastDimension, bounds.dimensions - 1));
  emit(state, byteField(code::kArrayElementType, elementTypeCode(elementType.basic())));
  emit(state, code::kStoreWordAtEbxPlus.with(
                  {code::kArrayLowerBoundsUsed, bounds.lowerBounds ? 1 : 0, 0}));
  emit(state, std::string("invoke arrayinit,ebx,") + (keep ? "1" : "0"));
}

// The element size of an array of `type`: 256 or "* n" for STRING, else the table's.
std::uint32_t elementSize(CompileState& state, Declarations& program, const TypeName& type) {
  if (type == BasicType::String) return accept(state, '*') ? readLength(state) : kStringElementSize;
  const DataType* found = program.types.find(type.text());
  if (found == nullptr) fail(state, messages::unknownDataType(type.text()));
  if (!found->allowsArrays()) fail(state, std::string(messages::kArrayNotSupported));
  return found->size;
}

void declareArray(CompileState& state, Declarations& program, const std::string& name) {
  assembler::emitData(state.sink, name, "ARRAY", "<>");
  const Bounds bounds = compileBounds(state, program, name);
  expectAs(state);
  const TypeName type = readTypeWord(state);
  const std::uint32_t size = elementSize(state, program, type);
  initialiseArray(state, name, size, type, bounds, false);
  declareSymbol(state, program, SymbolRecord::array(name, type, size));
}

struct Declared {
  DeclaredName name;
  TypeName type;
};

// One name of a DIM: a scalar or an array.
Declared dimName(CompileState& state, Declarations& program) {
  const DeclaredName name = readDeclaredName(state);
  if (program.symbols.contains(name.declared)) fail(state, messages::alreadyUsed(name.declared));
  if (accept(state, '(')) {
    declareArray(state, program, name.declared);
    return {name, program.symbols.lookup(name.declared)->type};
  }
  expectAs(state);
  const TypeName type = readTypeWord(state);
  // A length after a scalar STRING is accepted; the variable is a dynamic string.
  if (type == BasicType::String && accept(state, '*')) readLength(state);
  declareVariable(state, program, name.declared, type);
  return {name, type};
}

// An OBJECT type's initialiser runs once its variables exist.
void callInitialiser(CompileState& state, Declarations& program, const TypeName& type) {
  const std::string initialiser = upperCase(type.text()) + "_Init";
  if (program.symbols.contains(initialiser)) emit(state, "call S$" + initialiser);
}

// Type checking is off while CONST declares its name, whatever happens.
class TypeCheckSuspended {
 public:
  explicit TypeCheckSuspended(CompileState& state)
      : state_(state), saved_(state.options.typeCheck) {
    state.options.typeCheck = false;
  }
  ~TypeCheckSuspended() { state_.options.typeCheck = saved_; }
  TypeCheckSuspended(const TypeCheckSuspended&) = delete;
  TypeCheckSuspended& operator=(const TypeCheckSuspended&) = delete;

 private:
  CompileState& state_;
  bool saved_;
};

}  // namespace

void dim(CompileState& state, Declarations& program) {
  TypeName type;
  do {
    type = dimName(state, program).type;
  } while (accept(state, ','));
  callInitialiser(state, program, type);
}

void redim(CompileState& state, Declarations& program) {
  readToken(state);
  resolveSuffix(state);
  const std::string name = state.token.text;
  const auto array = program.symbols.find(name);
  if (!array || array->kind != SymbolKind::Array) fail(state, messages::expected("ARRAY", name));
  if (!accept(state, '(')) fail(state, messages::expected("(", state.token.text));
  const Bounds bounds = compileBounds(state, program, name);
  initialiseArray(state, name, array->size, array->type, bounds, true);
}

void defType(CompileState& state, Declarations& program, const TypeName& type) {
  do {
    declareVariable(state, program, readDeclaredName(state).declared, type);
  } while (accept(state, ','));
}

void constant(CompileState& state, Declarations& program) {
  const LineState start = state.line;
  std::string name;
  {
    TypeCheckSuspended suspended(state);
    readToken(state);
    resolveSuffix(state);
    name = state.token.text;
    if (state.line.text.find('"') != std::string::npos) {
      declareVariable(state, program, name, "STRING");
    } else {
      declareImplicitly(state, program, name, state.token.cls);
    }
  }
  state.line = start;
  readToken(state);
  resolveSuffix(state);
  if (!program.compileAssignment) fail(state, messages::expected(messages::kCode, "CONST"));
  program.compileAssignment(state, *program.symbols.lookup(name));
}

}  // namespace tarn::frontend::declarations

namespace tarn::frontend {

void declareCreatedObject(CompileState& state, Declarations& program) {
  if (!state.blocks.createObjects.empty()) emit(state, "push twParent");
  const declarations::Declared object = declarations::dimName(state, program);
  // Member statements of the block name the object as written; the statement loop
  // resolves it again.
  state.blocks.createObjects.push_back(object.name.written.substr(0, declarations::kMaxCreateName));
  ++state.counters.guiObjects;
  declarations::callInitialiser(state, program, object.type);
}

}  // namespace tarn::frontend
