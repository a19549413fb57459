/*
 * Each function builds its result through joined(), which copies the first piece and appends the
 * second, so the returned string owns its text and doesn't depend on the views passed in. No state
 * is kept here: uniqueness rests on the numbers or names the caller supplies.
 */
#include "generated_names.h"

namespace tarn::frontend::names {
namespace {

std::string joined(std::string_view first, std::string_view second) {
  std::string name(first);
  name += second;
  return name;
}

}  // namespace

std::string numbered(std::string_view kind, long long number) {
  return joined(kind, "$" + std::to_string(number));
}

std::string numbered(std::string_view kind, long long first, long long second) {
  return joined(kind, "$" + std::to_string(first) + "_" + std::to_string(second));
}

std::string companion(std::string_view kind, std::string_view name) {
  // Keeps the part from the "$" on: twRO with twIF$12_2 gives twRO$12_2. A name without "$" makes
  // substr throw std::out_of_range.
  return joined(kind, name.substr(name.find('$')));
}

std::string derived(std::string_view role, std::string_view label) {
  return joined(role, label);
}

std::string ofLabel(std::string_view kind, std::string_view label) {
  return joined(kind, joined("$", label));
}

std::string lineNumberLabel(std::string_view number) {
  return joined("L", number);
}

std::string procedureEntry(std::string_view name) {
  return joined("S$", name);
}

std::string procedureResult(std::string_view name) {
  return joined("R$", name);
}

std::string procedureEnd(std::string_view name) {
  return joined("E$", name);
}

std::string libraryAddress(std::string_view name) {
  return joined("P$", name);
}

}  // namespace tarn::frontend::names
