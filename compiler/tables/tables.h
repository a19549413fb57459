// The tables the compiler carries inside its executable. Each is a plain text file
// <name>.txt in this directory, embedded at build time as tarn::tables::<name>; the
// rooms that consume a table parse it. Lines end with LF in the files; consumers also
// accept CR LF.
#pragma once

#include <string_view>

namespace tarn::tables {

// Decorated names of the runtime routines and imported API functions, one per line,
// in eight groups separated by an empty line (runtime, kernel32, user32, winmm,
// advapi32, Windows Sockets, SQLite, gdi32).
extern const std::string_view tarn_res1;

// Names of the runtime's global variables, one per line, in their fixed order.
extern const std::string_view tarn_res2;

// The data-type table: one line per built-in type and object type,
//   name;size;kind;array marker[;extra data definition]
// with the size of one value as the runtime lays it out, the data-definition word of a
// variable (the assembler's word for the kind; "NODE" has no line of its own), "A" where
// arrays may be declared ("-" elsewhere), and for the object kinds the assembler reserves
// no bytes for, the data definition that holds the value.
extern const std::string_view tarn_res3;

// The FPU method table: one line per method of the FPU object, name ";" instruction
// text, where "#" stands for a line break between instructions.
extern const std::string_view tarn_res4;

// Four sections separated by a line "#": the reserved words (the first line is a
// header that never matches; the registers come first), then the zero-, one- and
// two-operand instruction tables. compiler/asm/instruction_set.h gives the format.
extern const std::string_view tarn_res5;

// The command table. Line n + 1 is the invoke template n ("invoke " + line); an empty
// line is a template no statement uses yet. Lines 2 and 3 are the resource compiler and
// the converter of the home directory, line 5 the linker's command prefix, which ends
// where the subsystem name follows. Lines 6, 7 and 8 are word lists separated by single
// blanks: the RECT properties, the TIMER properties (a field at 4 x the position) and the
// DATE fields (a 16-bit field at 2 x the position).
extern const std::string_view tarn_res6;

// The COFF header template of the object writer: 180 bytes (the file header and the
// .text, .data, .bss and .drectve section headers) as hexadecimal byte pairs separated
// by white space.
extern const std::string_view tarn_res7;

// The .DATA template of the runtime's globals: 50 lines handed to the assembler as one
// block at program start.
extern const std::string_view tarn_res8;

}  // namespace tarn::tables
