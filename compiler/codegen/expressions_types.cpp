// What the symbol table's fields say about a name, as the expression compiler needs it.
#include <algorithm>
#include <array>

#include "expressions_internal.h"

namespace tarn::codegen {
namespace {

// The string objects' type names, which are their words too.
constexpr std::array<std::string_view, 3> kStringTypes{"RAM", "MEMORY", "LIST"};

}  // namespace

bool wantsBitPattern(BasicType type) {
  return isInteger(type) && type != BasicType::Int64;
}
bool isStringKind(frontend::DataWord word) {
  using frontend::DataKind;
  return word == DataKind::Ram || word == DataKind::Memory || word == DataKind::List;
}
bool isStringType(const frontend::TypeName& type) {
  return std::find(kStringTypes.begin(), kStringTypes.end(), type.text()) != kStringTypes.end();
}

bool isArray(const SymbolRecord& symbol) {
  return symbol.kind == frontend::SymbolKind::Array;
}
bool isUserType(const SymbolRecord& symbol) {
  return symbol.field3 == frontend::DataKind::Type;
}

bool isProcedure(const SymbolRecord& symbol) {
  return symbol.kind == frontend::SymbolKind::Procedure;
}

bool isUserProcedure(const SymbolRecord& symbol) {
  return isProcedure(symbol) && symbol.signature().isUserProcedure();
}

TypeRecord typeOf(const SymbolRecord& symbol) {
  return {symbol.type, symbol.size, symbol.field3};
}

}  // namespace tarn::codegen
