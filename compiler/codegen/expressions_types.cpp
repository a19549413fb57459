// What the symbol table's fields say about a name, as the expression compiler needs it.
#include <array>

#include "expressions_internal.h"

namespace tarn::codegen {
namespace {

constexpr std::array<std::string_view, 3> kStringKinds{"RAM", "MEMORY", "LIST"};

template <std::size_t N>
bool isOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
  for (std::string_view candidate : words) {
    if (candidate == word) return true;
  }
  return false;
}

}  // namespace

bool wantsBitPattern(BasicType type) {
  return isInteger(type) && type != BasicType::Int64;
}
bool isStringKind(std::string_view kind) {
  return isOneOf(kind, kStringKinds);
}

bool isArray(const SymbolRecord& symbol) {
  return symbol.kind == frontend::SymbolKind::Array;
}
bool isUserType(const SymbolRecord& symbol) {
  return symbol.field3 == "TYPE";
}

bool isProcedure(const SymbolRecord& symbol) {
  return symbol.kind == frontend::SymbolKind::Procedure;
}

bool isUserProcedure(const SymbolRecord& symbol) {
  return isProcedure(symbol) && symbol.signature.isUserProcedure();
}

TypeRecord typeOf(const SymbolRecord& symbol) {
  return {symbol.type, symbol.size, symbol.field3};
}

}  // namespace tarn::codegen
