// The assembler's messages. Each is appended to the trimmed offending line.
#pragma once

#include <string_view>

namespace tarn::assembler::messages {

inline constexpr std::string_view kUnknownDirective = " ;unknown ASM directive";
inline constexpr std::string_view kUnknownType = " ;unknown type";
inline constexpr std::string_view kBadOperand = " ;bad operand";
inline constexpr std::string_view kUnknownOpcode = " ;unknown opcode";
inline constexpr std::string_view kNumberNotDestination = " ;number not destination";

// Beyond the language's own texts: input the generators never produce.
inline constexpr std::string_view kFileNotFound = " ;file not found";
inline constexpr std::string_view kIncludeTooDeep = " ;INCLUDE nested too deeply";
inline constexpr std::string_view kNoOpenIf = " ;no open .IF";
// A label or data name defined a second time.
inline constexpr std::string_view kAlreadyDefined = " ;name already defined";
// Appended to a name referenced in the code but defined nowhere.
inline constexpr std::string_view kUndefinedSymbol = " ;undefined symbol";

}  // namespace tarn::assembler::messages
