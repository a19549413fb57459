// The texts the object members report, exactly as users see them.
#pragma once

#include <string>
#include <string_view>

namespace tarn::codegen::messages {

inline constexpr std::string_view kNeedInt64 = "Need INT64 here";
inline constexpr std::string_view kRegistryMode = "Please use 1 for write/create; 0 for read";
inline constexpr std::string_view kNotConsoleProgram = "Not CONSOLE program";
inline constexpr std::string_view kExpectedOpen = "Expected (";
inline constexpr std::string_view kImmediateInt17 = "immediate INT value 1-7";

inline std::string sizeNotPositive(std::string_view name) {
  return "Size of " + std::string(name) + " <= zero!";
}
// An object of a type without statement members.
inline std::string objectWithoutStatements(std::string_view name) {
  return "Object " + std::string(name);
}
inline std::string notMemberOrType(std::string_view member, std::string_view object) {
  return std::string(member) + " not member of " + std::string(object) + " or not type-matched";
}
// An object type without value members, in a string or numeric expression.
inline std::string objectNotFound(bool text, std::string_view type) {
  return std::string(text ? "STRING" : "NUMERIC") + " Object " + std::string(type) + " not found";
}
inline std::string missingResource(std::string_view file) {
  return "$RESOURCE " + std::string(file);
}

}  // namespace tarn::codegen::messages
