// The texts the simple statements report, exactly as users see them.
#pragma once

#include <string>
#include <string_view>

namespace tarn::codegen::messages {

inline constexpr std::string_view kDoEventsWithoutForm = "DOEVENTS without FORM";
inline constexpr std::string_view kQuoteInData = "Quote in DATA";
inline constexpr std::string_view kSourceOperandNotFound = "Source operand not found";
inline constexpr std::string_view kIntegerValue = "integer value";
inline constexpr std::string_view kImmediateInt = "immediate INT value";
inline constexpr std::string_view kNumber = "number";
inline constexpr std::string_view kVariable = "variable";
inline constexpr std::string_view kArray = "ARRAY";

inline std::string unknownVariable(std::string_view name) {
  return std::string(name) + " unknown variable";
}
inline std::string notSupportedFor(std::string_view type) {
  return "Not supported for " + std::string(type);
}
// A statement of the language that this compiler does not build.
inline std::string statementNotSupported(std::string_view keyword) {
  return std::string(keyword) + " statement not supported";
}

}  // namespace tarn::codegen::messages
