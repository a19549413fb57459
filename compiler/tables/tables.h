// The tables the compiler carries inside its executable, and the one reader of their
// lines. Each table is a plain text file <file_name>.txt in this directory, embedded at
// build time as tarn::tables::<fileName>; the rooms that consume a table read it
// through linesOf, sectionsOf and fieldsOf below and interpret the lines. Lines end
// with LF in the files; the reader also accepts CR LF.
#pragma once

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace tarn::tables {

// Decorated names of the runtime routines and imported API functions, one per line,
// in eight groups separated by an empty line (runtime, kernel32, user32, winmm,
// advapi32, Windows Sockets, SQLite, gdi32).
extern const std::string_view externalNames;

// Names of the runtime's global variables, one per line, in their fixed order.
extern const std::string_view runtimeGlobals;

// The data-type table: one line per built-in type and object type,
//   name;size;kind;array marker[;extra data definition]
// with the size of one value as the runtime lays it out, the data-definition word of a
// variable (the assembler's word for the kind; "NODE" has no line of its own), "A" where
// arrays may be declared ("-" elsewhere), and for the object kinds the assembler reserves
// no bytes for, the data definition that holds the value.
extern const std::string_view dataTypes;

// The FPU method table: one line per method of the FPU object, name ";" instruction
// text, where "#" stands for a line break between instructions.
extern const std::string_view fpuMethods;

// Four sections separated by a line "#": the reserved words (the first line is a
// header that never matches; the registers come first), then the zero-, one- and
// two-operand instruction tables. compiler/asm/instruction_set.h gives the format.
extern const std::string_view instructionSet;

// The command table. Line n + 1 is the invoke template n ("invoke " + line); an empty
// line is a template no statement uses yet. Lines 2 and 3 are the resource compiler and
// the converter of the home directory, line 5 the linker's command prefix, which ends
// where the subsystem name follows. Lines 6, 7 and 8 are word lists separated by single
// blanks: the RECT properties, the TIMER properties (a field at 4 x the position) and the
// DATE fields (a 16-bit field at 2 x the position).
// compiler/frontend/command_table.h names the templates and the other lines.
extern const std::string_view commandTable;

// The COFF header template of the object writer: 180 bytes (the file header and the
// .text, .data, .bss and .drectve section headers) as hexadecimal byte pairs separated
// by white space.
extern const std::string_view coffHeader;

// The .DATA template of the runtime's globals: 50 lines handed to the assembler as one
// block at program start.
extern const std::string_view runtimeData;

using Lines = std::vector<std::string_view>;

// The lines of `table` without their line ends. A last line without a line end counts;
// a line end at the very end starts no further line.
inline Lines linesOf(std::string_view table) {
  Lines lines;
  while (!table.empty()) {
    const std::size_t end = table.find('\n');
    std::string_view line = table.substr(0, end);
    table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

// The lines of `table` in sections: every line equal to `separator` ends a section and
// belongs to none ("" makes empty lines the separators).
inline std::vector<Lines> sectionsOf(std::string_view table, std::string_view separator) {
  std::vector<Lines> sections(1);
  for (std::string_view line : linesOf(table)) {
    if (line == separator) {
      sections.emplace_back();
    } else {
      sections.back().push_back(line);
    }
  }
  return sections;
}

// The fields of `line` between the `separator` characters; at most `limit` fields, the
// last of which then takes the rest of the line.
inline Lines fieldsOf(std::string_view line, char separator,
                      std::size_t limit = std::numeric_limits<std::size_t>::max()) {
  Lines fields;
  for (std::size_t end; fields.size() + 1 < limit && (end = line.find(separator)) != line.npos;) {
    fields.push_back(line.substr(0, end));
    line.remove_prefix(end + 1);
  }
  fields.push_back(line);
  return fields;
}

}  // namespace tarn::tables
