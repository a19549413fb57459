// TYPE and OBJECT definitions: the member lines up to END build the type's template in
// the assembler and its member symbols; the type joins the data-type table.

#include "declarations_internal.h"
#include "lexer.h"
#include "messages.h"
#include "reader.h"

namespace tarn::frontend::declarations {
namespace {

constexpr std::uint32_t kStringMemberLength = 256;

// Member names are read without the reserved-word prefix while the definition lasts.
class ReadingMembers {
 public:
  explicit ReadingMembers(CompileState& state) : state_(state) { state.readingTypeMembers = true; }
  ~ReadingMembers() { state_.readingTypeMembers = false; }
  ReadingMembers(const ReadingMembers&) = delete;
  ReadingMembers& operator=(const ReadingMembers&) = delete;

 private:
  CompileState& state_;
};

struct Definition {
  std::string name;  // upper case
  std::uint32_t offset = 0;
  int members = 0;
};

// The bytes of a string literal cut to `length` and padded with zero bytes. A text
// holding a double quote, which would end the quoted form, is written byte by byte.
std::string stringMemberData(const std::string& text, std::uint32_t length) {
  const std::string cut = text.substr(0, length);
  if (cut.empty()) return "db " + std::to_string(length) + " DUP(0)";
  std::string data = "db ";
  if (cut.find('"') == std::string::npos) {
    data += '"' + cut + '"';
  } else {
    for (std::size_t i = 0; i < cut.size(); ++i) {
      if (i != 0) data += ',';
      data += std::to_string(static_cast<unsigned char>(cut[i]));
    }
  }
  for (std::size_t i = cut.size(); i < length; ++i) data += ",0";
  return data;
}

// The initial value after "=": a number as the assembler reads it.
std::string readNumber(CompileState& state) {
  readToken(state);
  std::string sign;
  if (state.token.text == "-") {
    sign = "-";
    readToken(state);
  }
  const std::string& text = state.token.text;
  if (!state.token.literal && text.size() > 2 && text[0] == '&' &&
      (text[1] == 'H' || text[1] == 'h')) {
    return sign + "0" + text.substr(2) + "h";
  }
  if (state.token.literal || !state.token.isNumber()) {
    fail(state, messages::expected(messages::kNumber, text));
  }
  return sign + text;
}

void recordMember(CompileState& state, Declarations& program, SymbolRecord member,
                  const std::string& dataLine) {
  const std::string line = member.name + " " + dataLine;
  declareSymbol(state, program, std::move(member), Origin::Compiler);
  emit(state, ".DATA");
  emit(state, line);
  emit(state, ".CODE");
}

std::uint32_t stringMember(CompileState& state, Declarations& program, const std::string& name,
                           std::uint32_t offset) {
  const std::uint32_t length = accept(state, '*') ? readLength(state) : kStringMemberLength;
  std::string data = "db " + std::to_string(length) + " DUP(0)";
  if (accept(state, '=')) {
    readToken(state);
    if (!state.token.literal) fail(state, messages::expected(messages::kString, state.token.text));
    data = stringMemberData(state.token.text, length);
  }
  recordMember(state, program, SymbolRecord::member(name, "STRING", length, DataKind::Db, offset),
               data);
  return length;
}

// A member of a user type: the nested template is copied into this one, and so are the
// nested type's member symbols, moved by the member's offset. A procedure of the nested
// type (a record without an offset) becomes a procedure of this type.
std::uint32_t nestedMember(CompileState& state, Declarations& program, const Definition& outer,
                           const std::string& name, const DataType& nested) {
  recordMember(state, program,
               SymbolRecord::member(name, nested.name, nested.size, DataKind::Type, outer.offset),
               nested.name + " <>");
  for (const SymbolRecord* inner : program.symbols.membersOf(nested.name)) {
    SymbolRecord copy = *inner;
    const std::string rest = inner->name.substr(nested.name.size());
    if (inner->offset) {
      copy.name = name + rest;
      copy.offset = outer.offset + *inner->offset;
    } else {
      copy.name = outer.name + rest;
    }
    declareSymbol(state, program, std::move(copy), Origin::Compiler);
  }
  return nested.size;
}

std::uint32_t valueMember(CompileState& state, Declarations& program, const std::string& name,
                          const DataType& type, std::uint32_t offset) {
  // A window or an object with a definition of its own takes it whole; a value gets its
  // word and initial value.
  std::string data(extraDefinition(type));
  if (data.empty()) {
    data = std::string(type.kind.text()) + " " + (accept(state, '=') ? readNumber(state) : "0");
  }
  recordMember(state, program, SymbolRecord::member(name, type.name, type.size, type.kind, offset),
               data);
  return type.size;
}

void member(CompileState& state, Declarations& program, Definition& definition) {
  resolveTypeSuffix(state);
  const std::string name = definition.name + "." + state.token.text;
  if (program.symbols.contains(name)) fail(state, messages::alreadyUsed(name));
  expectAs(state);
  const TypeName type = readTypeWord(state);
  std::uint32_t size = 0;
  if (type == BasicType::String) {
    size = stringMember(state, program, name, definition.offset);
  } else {
    const DataType* found = program.types.find(type.text());
    if (found == nullptr) fail(state, messages::unknownDataType(type.text()));
    const DataType dataType = *found;
    size = dataType.kind == DataKind::Type
               ? nestedMember(state, program, definition, name, dataType)
               : valueMember(state, program, name, dataType, definition.offset);
  }
  definition.offset += size;
  ++definition.members;
}

// The next member line; false at the END line. The whole line is one member.
bool nextMemberLine(CompileState& state, const std::string& word) {
  if (!readNextLine(state)) {
    state.errorColumn = state.line.lineEnd + 1;  // after the last line read
    fail(state, messages::missing("END " + word));
  }
  state.line.statementEnd = state.line.lineEnd;
  ++state.counters.statements;
  readToken(state);
  if (!tokenIs(state, "END")) return true;
  state.line.scan = state.line.lineEnd + 1;
  return false;
}

void expectLineEnd(CompileState& state) {
  if (skipBlanks(state) == 0) return;
  state.errorColumn = state.line.scan;
  fail(state, std::string(messages::kExpectedEndOfStatement));
}

}  // namespace

void typeDefinition(CompileState& state, Declarations& program, const std::string& word) {
  readToken(state, CaseMode::Upper);
  Definition definition{state.token.text};
  if (definition.name.empty() || state.token.literal) {
    fail(state, messages::expected(messages::kUserName, definition.name));
  }
  if (!atStatementEnd(state)) expectLineEnd(state);
  ReadingMembers reading(state);
  if (program.object != nullptr) program.object->beginUserType(definition.name);
  while (nextMemberLine(state, word)) {
    member(state, program, definition);
    expectLineEnd(state);
  }
  if (definition.members == 0) fail(state, messages::missing(messages::kTypeMember));
  if (program.object != nullptr) program.object->endUserType();
  program.types.addUserType(definition.name, definition.offset);
}

}  // namespace tarn::frontend::declarations
