// tarnlink: an i386 PE32 linker for what tarn produces. It takes tarn's COFF object,
// the resource object, TarnRT11.lib (an archive of mingw-w64 COFF members) and the
// Win32 import libraries (long-form mingw archives or short import objects), and
// writes one executable. On any error it writes nothing and says why.
//
// The image: base 0x400000, sections aligned to 4 KiB in memory and 512 bytes in the
// file, in the order code, read-only data, data, imports (.idata), uninitialised data,
// resources (.rsrc), base relocations (.reloc); subsystem version 6.0; time stamp 0,
// so the same inputs give the same bytes. Like the LLVM linker's default, the image
// is relocatable (dynamic base, no-execute compatible) unless -fixed is given.
// Archive members are searched as Microsoft's linker does: every library for every
// undefined name, the first library in command-line order that defines it winning.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "coff_input.h"

namespace tarn::link {

constexpr std::uint16_t kSubsystemWindows = 2;
constexpr std::uint16_t kSubsystemConsole = 3;

struct LinkOptions {
  std::vector<std::string> inputs;            // objects and libraries, in link order
  std::vector<std::string> libraryPaths;      // searched for names without a directory
  std::vector<std::string> defaultLibraries;  // searched after the inputs
  std::string output;                         // default: the first object's name + ".exe"
  std::string entry;                          // default: the objects' "-entry:" directive
  std::uint16_t subsystem = kSubsystemConsole;
  bool relocatable = true;  // base relocations and a dynamic base, as usual for Windows
};

// The command line (options start with "-"; "@file" reads a response file with one
// input or option per line, quoted when it holds blanks). `homeLibraries` is the
// directory whose *.lib files are the default libraries unless -nodefaultlib is given
// (libraries named by -defaultlib still count then).
// Options: -subsystem:CONSOLE|WINDOWS[,version] -out:FILE -entry:NAME -libpath:DIR
// -defaultlib:NAME -nodefaultlib -fixed; -nologo, -machine:x86 and -safeseh:no are
// accepted, as the LLVM linker's wrapper passes them.
LinkOptions parseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& homeLibraries);

// The executable's bytes. Throws LinkError.
std::vector<std::uint8_t> linkImage(const LinkOptions& options);

}  // namespace tarn::link
