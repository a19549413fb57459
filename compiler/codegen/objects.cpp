// The dispatch of object members (see objects.h): the table of types, the steps that
// handlers share, and the hooks into the statement loop and the expression compiler.
#include "objects.h"

#include <cctype>

#include "assembler.h"
#include "codegen.h"
#include "expressions_internal.h"
#include "frontend.h"
#include "messages.h"
#include "statements_common.h"

namespace tarn::codegen::objects {
namespace {

// The object families, each in its own file. A new type is one more entry here.
constexpr void (*kObjectFamilies[])(ObjectTypes&) = {
    addFileType,        addMemoryTypes, addListType,    addRegistryType, addDateType,
    addApplicationType, addFpuType,     addRecordTypes, addGuiTypes,     addControlTypes,
    addTimerType,       addSystemTypes, addSocketType,  addSqliteType,   addDialogTypes,
};

// The type whose members an object variable offers: arrays offer the ARRAY members.
const ObjectType* typeOfObject(const frontend::SymbolRecord& object) {
  // Gives null for a type that is not in the table; callers test this before they use the result.
  return objectTypes().find(isArray(object) ? "ARRAY" : object.type.text());
}

// Reads the member word after the object's ".".
std::string readMemberWord(frontend::CompileState& state, std::string& written) {
  frontend::readToken(state);
  // Keeps the spelling from the source for error messages, while the upper-case form returned is
  // the key into the member tables.
  written = state.token.text;
  return frontend::upperCase(written);
}

// The member word at the scan position, unread (for telling a string member from a
// numeric one before it is compiled).
std::string peekMemberWord(const frontend::CompileState& state) {
  const std::string& text = state.line.text;
  // The scan position counts from 1, so a scan of 5 starts at text[4]. Only a local index moves,
  // leaving the word to be read again when the value is compiled.
  std::size_t at = state.line.scan - 1;
  std::string word;
  while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) ||
                              text[at] == '_' || text[at] == '$')) {
    word += text[at++];
  }
  return frontend::upperCase(word);
}

// Tells the expression compiler where a value member left its result. Int64 and Real both lie on
// the FPU stack and differ in the type record; Text sets nothing here.
void placeResult(ExpressionCompiler& x, Result result) {
  switch (result) {
    case Result::Long:
      x.setPlace(Place::Eax);
      x.setTypeRecord(kLongValue);
      break;
    case Result::Int64:
      x.setPlace(Place::Fpu);
      x.setTypeRecord(kInt64Value);
      break;
    case Result::Real:
      x.setPlace(Place::Fpu);
      x.setTypeRecord(kReal10Value);
      break;
    case Result::Text:
      break;
  }
}

// A value member: the object is addressed unless the expression compiler did it.
bool compileValue(ExpressionCompiler& x, const frontend::SymbolRecord& object,
                  const ObjectType& type, bool wantText, bool addressed) {
  frontend::CompileState& state = x.state();
  // A type with no value members at all is an error and not a false result, so no later step gets
  // a chance at the object.
  if (type.values.empty() && !type.otherValue) {
    frontend::fail(state, messages::objectNotFound(wantText, type.name));
  }
  std::string written;
  const std::string word = readMemberWord(state, written);
  // The character that ended the member belongs to what follows, except a "(".
  if (state.token.delimiter != '(' && state.token.delimiter != 0 && state.token.delimiter != ' ') {
    // In "a.Count+1" the "+" ended the word; stepping back leaves it for the rest of the
    // expression. A "(" stays consumed as the token's delimiter.
    --state.line.scan;
    state.token.delimiter = ' ';
  }
  Member m(x, object, type, word);
  m.written = written;
  // Must come before the member's handler, which works on the record in ebx. Built-in objects have
  // no record, so there is nothing to address.
  if (!addressed && !type.builtIn) {
    m.emit("lea ebx," + object.name);
    if (type.source) m.emit("mov twSrc,ebx");
  }
  const auto found = type.values.find(word);
  // A member of the wrong sort counts as not found: a text member asked for as a number goes on to
  // otherValue and then to the error.
  if (found != type.values.end() && (found->second.result == Result::Text) == wantText) {
    found->second.code(m);
    // Set after the handler, because the handler may compile arguments that change the place and
    // type themselves.
    placeResult(x, found->second.result);
    return true;
  }
  // The fallback serves numeric requests only, and its result is taken to be a Long in eax.
  if (!wantText && type.otherValue && type.otherValue(m)) {
    placeResult(x, Result::Long);
    return true;
  }
  // No return follows, so fail must not come back to this function.
  m.fail(messages::notMemberOrType(written, object.name));
}

// An unknown member gives false, the same answer as a numeric one; the error is reported when the
// member is compiled.
bool isTextValue(const ObjectType& type, const std::string& upperMember) {
  const auto found = type.values.find(upperMember);
  return found != type.values.end() && found->second.result == Result::Text;
}

void compileStatement(ExpressionCompiler& x, const frontend::SymbolRecord& object,
                      const ObjectType& type) {
  frontend::CompileState& state = x.state();
  if (type.statements.empty() && !type.otherStatement) {
    frontend::fail(state, messages::objectWithoutStatements(object.name));
  }
  std::string written;
  const std::string word = readMemberWord(state, written);
  Member m(x, object, type, word);
  m.written = written;
  // The result of accept is ignored, so an "=" after the member is optional. After a "(" none is
  // looked for, since an argument list follows.
  if (state.token.delimiter != '(') x.accept('=');
  if (const auto found = type.statements.find(word); found != type.statements.end()) {
    found->second(m);
    return;
  }
  // The fallback runs only when the table has no such word. Returning false means that it does not
  // know the word either, which leads to the error below.
  if (type.otherStatement && type.otherStatement(m)) return;
  m.fail(messages::notMember(written, object.name));
}

// Gives a built-in word a record that is not in the symbol table, so that built-in and declared
// objects can share compileValue and compileStatement.
frontend::SymbolRecord builtInObject(const std::string& upperWord) {
  return frontend::SymbolRecord::unlisted(upperWord, upperWord, 0);
}

}  // namespace

// --- Member ------------------------------------------------------------------------------

Member::Member(ExpressionCompiler& expressions, const frontend::SymbolRecord& object,
               const ObjectType& type, std::string word)
    : x(expressions),
      state(expressions.state()),
      object(object),
      type(type),
      word(std::move(word)) {}

void Member::emit(std::string_view line) {
  x.emit(line);
}

void Member::emit(const code::Line& line) {
  x.emit(line);
}

void Member::invoke(Template name) {
  emit(x.program().commands.invoke(name));
}

// Makes a runtime routine known to the assembler once: a second call for the same name adds
// nothing, and without an assembler the call does nothing.
void Member::declareRoutine(std::string_view decorated) {
  assembler::Assembler* assembler = state.assembler;
  if (assembler != nullptr && !assembler->knowsExternal(decorated)) {
    assembler->addExternalName(decorated);
  }
}

void Member::integer() {
  x.compileInteger();
}

void Member::toFpu() {
  x.compileToFpu();
}

void Member::text() {
  x.compileString();
}

// A missing comma is an error here, while moreArguments takes the comma if there is one and
// reports which case it was.
void Member::comma() {
  stmt::expectComma(state);
}

bool Member::moreArguments() {
  return x.accept(',');
}

bool Member::openList() {
  return x.accept('(');
}

void Member::expectOpenList() {
  if (!openList()) fail(std::string(messages::kExpectedOpen));
}

void Member::closeList() {
  // The token found instead is only peeked at, for the message.
  if (!x.accept(')')) fail(messages::expected(")", peekToken()));
}

// Takes a number known at compile time, not an expression, and emits no code. Base 0 lets stol
// read the base from the prefix: 0x1F gives 31 and 010 gives 8. A value too large for a long makes
// stol throw.
long Member::integerLiteral(std::string_view what) {
  frontend::readToken(state);
  const frontend::Token& token = state.token;
  if (token.cls != frontend::TokenClass::Integer || token.literal)
    fail(messages::expected(what, token.text));
  return std::stol(token.text, nullptr, 0);
}

frontend::SymbolRecord Member::variable() {
  return target().symbol;
}

stmt::Target Member::target() {
  // Marks the position because the first name has to be read to see what it is; unless it is a
  // whole user-type variable, reading starts again from here.
  const stmt::Rewind start = stmt::markPosition(state);
  frontend::readToken(state);
  frontend::resolveSuffix(state);
  // With a "." after the name the target is one field of the record, which readDeclaredTarget
  // handles.
  const auto symbol = x.program().symbols.find(state.token.text);
  // A whole user-type variable: the record itself, not one of its members.
  if (symbol && isUserType(*symbol) && state.token.delimiter != '.') return {*symbol};
  stmt::rewind(state, start);
  return stmt::readDeclaredTarget(state);
}

std::string Member::peekToken() {
  return stmt::peekToken(state);
}

// Points ebx at the object and, for types with the current flag, also records it in twDst, from
// where reloadEbx can fetch it.
void Member::objectInEbx() {
  if (type.builtIn) return;
  emit("lea ebx," + object.name);
  if (type.current) emit("mov twDst,ebx");
}

// Restores ebx after code that may have changed it. For types with the current flag, objectInEbx
// must have run before and twDst must still hold this object.
void Member::reloadEbx() {
  if (type.builtIn) return;
  emit(type.current ? "mov ebx,twDst" : "lea ebx," + object.name);
}

// Offset 0 takes the form without a displacement. Other offsets go into a signed byte, so they
// must not exceed 127.
void Member::store32(int offset) {
  emit(offset == 0 ? code::kStoreEaxAtEbx : code::kStoreEaxAtEbxPlus.with({offset}));
}

void Member::store16(int offset) {
  emit(code::kStoreAxAtEbxPlus.with({offset}));
}

void Member::load32(int offset) {
  emit(offset == 0 ? "mov eax,[ebx]" : "mov eax,[ebx+" + std::to_string(offset) + "]");
}

// Loads with sign extension: a stored 0xFFFF arrives in eax as -1.
void Member::load16(int offset) {
  emit(code::kMovsxEaxWordAtEbxPlus.with({offset}));
}

void Member::fail(const std::string& text) {
  frontend::fail(state, text);
}

// --- the table ---------------------------------------------------------------------------

ObjectType& ObjectType::statement(std::initializer_list<std::string_view> words, Handler code) {
  // Each word gets its own copy of the handler, and a word that is already present is replaced.
  for (std::string_view word : words) statements[std::string(word)] = code;
  return *this;
}

ObjectType& ObjectType::statement(std::string_view word, Handler code) {
  return statement({word}, std::move(code));
}

ObjectType& ObjectType::value(std::initializer_list<std::string_view> words, Result result,
                              Handler code) {
  for (std::string_view word : words) values[std::string(word)] = {result, code};
  return *this;
}

ObjectType& ObjectType::value(std::string_view word, Result result, Handler code) {
  return value({word}, result, std::move(code));
}

ObjectType& ObjectType::membersOf(const ObjectType& other) {
  // insert keeps entries that already exist, so a type's own members win over the copied ones.
  // Members added to the other type later do not appear here, and its otherStatement and
  // otherValue are not taken over.
  statements.insert(other.statements.begin(), other.statements.end());
  values.insert(other.values.begin(), other.values.end());
  return *this;
}

ObjectType& ObjectTypes::add(std::string_view name) {
  // Returns the existing type if the name is known, so several families can extend one type. The
  // type lives behind a pointer, so the reference stays valid while more types are added.
  auto& slot = types_[std::string(name)];
  if (!slot) {
    slot = std::make_unique<ObjectType>();
    slot->name = std::string(name);
  }
  return *slot;
}

ObjectType& ObjectTypes::addBuiltIn(std::string_view name) {
  ObjectType& type = add(name);
  // Only sets the flag, so a type that already exists keeps its members.
  type.builtIn = true;
  return type;
}

void ObjectTypes::alias(std::string_view alias, std::string_view name) {
  const ObjectType& type = add(name);
  // The alias is a copy made now, so the type's members must be registered before this call. The
  // copy keeps the original's name field, and that name appears in messages that use it.
  auto copy = std::make_unique<ObjectType>(type);
  types_[std::string(alias)] = std::move(copy);
}

const ObjectType* ObjectTypes::find(std::string_view name) const {
  const auto found = types_.find(name);
  return found == types_.end() ? nullptr : found->second.get();
}

std::vector<std::string> ObjectTypes::builtInWords() const {
  std::vector<std::string> words;
  for (const auto& [name, type] : types_) {
    if (type->builtIn) words.push_back(name);
  }
  return words;
}

const ObjectTypes& objectTypes() {
  // Built once, on first use, by running the families in the order of their list. It does not
  // change afterwards, so pointers from find stay valid until static objects are destroyed.
  static const ObjectTypes types = [] {
    ObjectTypes all;
    for (auto family : kObjectFamilies) family(all);
    return all;
  }();
  return types;
}

// --- the hooks ---------------------------------------------------------------------------

// The string properties of declared objects: hooks that no other family serves.
void installObjectValues(ExpressionCompiler& expressions) {
  OperandHooks& hooks = expressions.hooks();
  // Replaces the hook that was there instead of chaining to it, so this must run before code that
  // wraps the hook. The object counts as addressed on entry.
  hooks.stringProperty = [](ExpressionCompiler& x, const frontend::SymbolRecord& object) {
    const ObjectType* type = typeOfObject(object);
    return type && x.state().token.delimiter == '.' && compileValue(x, object, *type, true, true);
  };
  hooks.isStringProperty = [](const frontend::SymbolRecord& object, const std::string& member) {
    const ObjectType* type = typeOfObject(object);
    return type && isTextValue(*type, member);
  };
}

namespace {

void addObjectSteps(OperandSteps& steps) {
  // Declared objects: the expression compiler has addressed string objects, and the
  // numeric objects of the kinds it keeps in twSrc.
  steps.numericProperty.add(
      "objects", [](ExpressionCompiler& x, const frontend::SymbolRecord& object) {
        const ObjectType* type = typeOfObject(object);
        // Returning false passes the object on to other steps. Once the type is known and a "."
        // follows, an unknown member is an error and no longer falls through.
        if (!type || x.state().token.delimiter != '.') return false;
        return compileValue(x, object, *type, false, addressedForValues(object));
      });
  // Built-in objects are words that are not declared.
  auto builtIn = [](ExpressionCompiler& x, const std::string& upperName) -> const ObjectType* {
    const ObjectType* type = objectTypes().find(upperName);
    // Without a "." the word is not treated as a built-in object, and null lets the expression go
    // on with other meanings.
    return type && type->builtIn && x.state().token.delimiter == '.' ? type : nullptr;
  };
  auto builtInValue = [builtIn](bool wantText) {
    return [builtIn, wantText](ExpressionCompiler& x, const std::string& upperName) {
      const ObjectType* type = builtIn(x, upperName);
      // Passes true for addressed because a built-in object has no record to load into ebx.
      return type && compileValue(x, builtInObject(upperName), *type, wantText, true);
    };
  };
  steps.numericBuiltin.add("objects", builtInValue(false));
  steps.stringBuiltin.add("objects", builtInValue(true));
  steps.isStringBuiltin.add("objects", [builtIn](ExpressionCompiler& x,
                                                 const std::string& upperName) {
    const ObjectType* type = builtIn(x, upperName);
    // An empty optional means that the word is not a built-in object; false means that it is one,
    // but with a numeric member. The member is peeked at because compileValue still has to read
    // it.
    return type ? std::optional<bool>(isTextValue(*type, peekMemberWord(x.state()))) : std::nullopt;
  });
}

}  // namespace

void registerObjectStatements(frontend::StatementTable& table, OperandSteps& operands) {
  addObjectSteps(operands);
  // Statements on declared objects come through this name step. A name without a "." or with a
  // type not in the table returns false and stays open to other steps.
  table.addNameStep("objects",
                    [](frontend::CompileState& state, const frontend::SymbolRecord& object) {
                      if (state.token.delimiter != '.') return false;
                      const ObjectType* type = typeOfObject(object);
                      if (!type) return false;
                      compileStatement(expressions(state), object, *type);
                      return true;
                    });
  for (const std::string& word : objectTypes().builtInWords()) {
    // The word is captured by value because the loop's list is gone by the time the handler runs.
    table.keywords[word] = [word](frontend::CompileState& state) {
      // The lookup needs no null test: the word was taken from this same table, which does not
      // change.
      const ObjectType& type = *objectTypes().find(word);
      // A built-in word is a keyword here, so standing alone it is an error, where a declared
      // object is passed on.
      if (state.token.delimiter != '.') {
        frontend::fail(state, messages::expectedMember(stmt::peekToken(state)));
      }
      compileStatement(expressions(state), builtInObject(word), type);
    };
  }
}

}  // namespace tarn::codegen::objects
