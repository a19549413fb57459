// Number texts of the assembly language: decimal integers, hexadecimal with a
// trailing "H" and reals containing ".".
#pragma once

#include <cstdint>
#include <string_view>

namespace tarn::assembler {

struct Number {
  enum class Kind {
    kNotNumber,  // does not start with a sign or digit: a name
    kMalformed,  // starts like a number but is not one
    kInteger,
    kReal,
  };
  Kind kind = Kind::kNotNumber;
  int32_t integer = 0;   // kInteger: the 32-bit value
  long double real = 0;  // kReal
};

// Reads an upper-case number text. Hexadecimal keeps its last 8 digits; a decimal
// integer must fit in 32 bits (signed or unsigned).
Number readNumber(std::string_view upper);

// 1 for -128..127, 2 for -32768..32767, otherwise 4.
int sizeClass(int32_t value);

}  // namespace tarn::assembler
