// Every mnemonic and operand form of the instruction tables, encoded by our assembler
// and by llvm-mc. The cases are generated from the tables, so a table change is
// checked at once. Where llvm-mc picks another encoding of the same instruction (the
// other direction of a register pair, a short immediate), both byte strings must
// disassemble, by GNU objdump, to the same instruction.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "assembly.h"
#include "instruction_set.h"

namespace tarn::assembler::testing {
namespace {

// One operand, spelled for us and for llvm-mc.
struct Spelled {
  // The two spellings are often the same text, as for a register. They part where llvm-mc needs a
  // size or brackets: vword for us is word ptr [vword] for llvm-mc.
  std::string ours;
  std::string llvm;
};

// A case is identified by its index in the vector: llvmEncodings turns it into the label c0, c1
// and so on, and the test uses it to pair the results.
struct OracleCase {
  std::string ours;
  std::string llvm;  // one or more instructions, separated by "\n"
};

// Both assemblers' results are reduced to this form, so the bytes compare equal whatever a
// reference field holds, and the place and kind of the reference are compared apart. An absolute
// address at offset 2 is {2, false}.
struct Encoded {
  std::vector<uint8_t> bytes;                 // reference fields as zeros
  std::set<std::pair<int, bool>> references;  // field offset, relative
};

// An external routine: references to it are relocations.
constexpr const char* kTarget = "ExitProcess";
// Chosen for their ModRM forms: no displacement, one that fits a signed byte, [ebp], which x86 can
// encode only with a displacement, and -200, which is below -128 and needs 32 bits.
const std::vector<std::string> kMemories = {"[esi]", "[ebx+8]", "[ebp]", "[edi-200]"};

std::string lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  // substr cuts the count to the text's length, so a text shorter than the prefix compares
  // unequal.
  return text.substr(0, prefix.size()) == prefix;
}

// Sizes without a case of their own fall back to dword, as they do in symbolOfSize; a new size has
// to be added to both.
std::string pointer(int size) {
  switch (size) {
    case 1:
      return "byte ptr ";
    case 2:
      return "word ptr ";
    case 8:
      return "qword ptr ";
    case 10:
      return "tbyte ptr ";
    default:
      return "dword ptr ";
  }
}

// The accumulator comes first because many x86 instructions have a short form for it. Callers take
// element 1 as a plain register, so a list needs at least two entries.
std::vector<std::string> registersOfSize(int size) {
  if (size == 1) return {"al", "cl", "bh"};
  if (size == 2) return {"ax", "cx"};
  return {"eax", "ecx", "esi"};
}

const char* symbolOfSize(int size) {
  switch (size) {
    case 1:
      return "vbyte";
    case 2:
      return "vword";
    case 8:
      return "vqword";
    case 10:
      return "vtbyte";
    default:
      return "vdword";
  }
}

// The declared size picks the name and the real size picks llvm-mc's prefix. symbol(4, 1), used
// for SET instructions, gives vdword for us and byte ptr [vdword] for llvm-mc.
Spelled symbol(int declaredSize, int realSize) {
  const std::string name = symbolOfSize(declaredSize);
  return {name, pointer(realSize) + "[" + name + "]"};
}

// Our text carries no size at all, so callers must pass the size that our assembler assumes for
// the instruction.
Spelled memory(const std::string& text, int realSize) {
  return {text, pointer(realSize) + text};
}

// The alternatives a field offers (1-based), skipping empty ones.
std::vector<int> alternativesOf(const FormEncoding& form) {
  std::vector<int> result;
  // A single alternative is number 1 without a look at its entry; the test for empty entries
  // applies to longer lists.
  if (form.general.count == 1) return {1};
  for (int i = 0; i < form.general.count; ++i) {
    if (form.general.alternatives[i]) result.push_back(i + 1);
  }
  return result;
}

// --- What each instruction really operates on ---------------------------------------

bool isFpu(std::string_view mnemonic) {
  // Decided by the first letter alone, so a mnemonic with a leading F that is no FPU instruction
  // would get FPU operands. The mnemonic must not be empty.
  return mnemonic.front() == 'F';
}
bool isExtending(std::string_view mnemonic) {
  return mnemonic.back() == 'X';
}
bool isByteOnly(std::string_view mnemonic) {
  return startsWith(mnemonic, "SET");
}
bool isShift(std::string_view mnemonic) {
  static const std::set<std::string_view> shifts = {"ROL", "ROR", "SHL", "SAL", "SHR", "SAR"};
  return shifts.count(mnemonic) != 0;
}

// Operand sizes (bytes) that select alternative `alternative` of a field with `count`.
std::vector<int> integerSizes(std::string_view mnemonic, int alternative, int count) {
  // With several alternatives, number 2 is the byte form and the others stand for both 32 and 16
  // bits. Alternative 1 of 2 gives {4, 2}, alternative 2 gives {1}.
  if (count >= 2) return alternative == 2 ? std::vector<int>{1} : std::vector<int>{4, 2};
  if (isByteOnly(mnemonic)) return {1};
  if (mnemonic == "PUSH" || mnemonic == "POP") return {4, 2};
  return {4};
}

// The memory size of an FPU instruction's operand for the alternative.
int fpuMemorySize(std::string_view mnemonic, int alternative) {
  // These operands have one size whatever the alternative, so the table is asked before the
  // general rule, under which alternative 1 means 8 bytes.
  static const std::map<std::string_view, int> fixed = {{"FBLD", 10},  {"FBSTP", 10}, {"FLDCW", 2},
                                                        {"FSTCW", 2},  {"FNSTCW", 2}, {"FSTSW", 2},
                                                        {"FNSTSW", 2}, {"FLDSW", 2}};
  if (const auto found = fixed.find(mnemonic); found != fixed.end()) return found->second;
  return alternative == 2 ? 4 : alternative == 3 ? 10 : 8;
}

// The FPU selects by the symbol's declared size: 4 and 10 pick alternatives 2 and 3.
int fpuDeclaredSize(int alternative) {
  return alternative == 2 ? 4 : alternative == 3 ? 10 : 8;
}

// llvm-mc spells some of our instructions differently.
std::string llvmInstruction(std::string_view mnemonic, const std::vector<Spelled>& operands) {
  std::string name = lower(mnemonic);
  // One instruction of ours stands for two of llvm-mc's. Both follow the same case label, so
  // llvmEncodings joins their bytes into one string.
  if (mnemonic == "FLDSW") return "fnclex\nfnstsw " + operands[0].llvm;
  static const std::set<std::string_view> fpuArithmetic = {"FADD", "FSUB", "FMUL", "FDIV"};
  if (fpuArithmetic.count(mnemonic) && operands.size() == 1 &&
      startsWith(operands[0].llvm, "st(")) {
    // The implied first operand is written out: fadd st(3) becomes fadd st, st(3). A memory
    // operand does not start with "st(" and takes the general path below.
    return name + " st, " + operands[0].llvm;
  }
  if (fpuArithmetic.count(mnemonic) && operands.size() == 2) {
    // The first operand is replaced by a fixed st, so this holds only while twoOperandCases passes
    // st(0) there.
    return name + " st, " + operands[1].llvm;
  }
  // Jumps to a symbol in their 32-bit form.
  if (mnemonic.front() == 'J' && operands[0].ours == kTarget) name = "{disp32} " + name;
  std::string text = name;
  // Without operands the loop adds nothing and the bare name remains; otherwise a space precedes
  // the first operand and a comma the later ones.
  for (size_t i = 0; i < operands.size(); ++i) text += (i ? ", " : " ") + operands[i].llvm;
  return text;
}

OracleCase makeCase(std::string_view mnemonic, const std::vector<Spelled>& operands) {
  std::string ours = lower(mnemonic);
  // Built before the swap below, so our line keeps the operand order of the table form. For mov it
  // reads mov eax,ecx where llvm-mc gets mov eax, ecx.
  for (size_t i = 0; i < operands.size(); ++i) ours += (i ? "," : " ") + operands[i].ours;
  // TEST is symmetric: our register pair names its operands the other way round.
  std::vector<Spelled> llvmOperands = operands;
  // The conditions leave only register pairs: "ptr" marks memory and symbols, a leading digit or
  // minus an immediate. Our test eax,ecx is thus compared with test ecx, eax. Unswapped, the
  // disassemblies would name the registers in opposite order and the comparison would fail.
  if (mnemonic == "TEST" && operands.size() == 2 &&
      operands[1].llvm.find("ptr") == std::string::npos &&
      operands[0].llvm.find("ptr") == std::string::npos &&
      !std::isdigit(static_cast<unsigned char>(operands[1].llvm[0])) &&
      operands[1].llvm[0] != '-') {
    std::swap(llvmOperands[0], llvmOperands[1]);
  }
  return {ours, llvmInstruction(mnemonic, llvmOperands)};
}

// --- Case generation ------------------------------------------------------------------

void zeroOperandCases(std::string_view mnemonic, std::vector<OracleCase>& cases) {
  cases.push_back(makeCase(mnemonic, {}));
}

// The form index gives the operand kind: 0 is a symbol, 1 an immediate, 2 a register and 3 memory
// through a base register. Unavailable forms add no case; if none is available, the count stays 0
// and the test reports the mnemonic.
void oneOperandCases(std::string_view m, const Instruction& instruction,
                     std::vector<OracleCase>& cases) {
  const bool fpu = isFpu(m);
  const bool relative = m == "CALL" || m.front() == 'J';
  for (int form = 0; form < 4; ++form) {
    const FormEncoding& field = instruction.forms[form];
    if (!field.available()) continue;
    for (int alternative : alternativesOf(field)) {
      const int count = field.general.count;
      if (form == 3 && alternative != 1) continue;  // base memory has no size of its own
      if (form == 0 && relative) {
        // Relative branches take the external routine instead of a data symbol, which yields a
        // pc-relative reference on both sides.
        cases.push_back(makeCase(m, {{kTarget, kTarget}}));
      } else if (form == 0 && fpu) {
        // With a single alternative there is nothing for the declared size to select, so vdword
        // serves even where the real operand has another size, and the llvm spelling names that
        // size.
        const int declared = count == 1 ? 4 : fpuDeclaredSize(alternative);
        cases.push_back(makeCase(m, {symbol(declared, fpuMemorySize(m, alternative))}));
      } else if (form == 0) {
        for (int size : integerSizes(m, alternative, count)) {
          // SET writes one byte but is given the dword symbol, so our assembler must not take the
          // operand size from the declaration here.
          cases.push_back(makeCase(m, {symbol(isByteOnly(m) ? 4 : size, size)}));
        }
      } else if (form == 1) {
        // 5 and -1 fit a signed byte, 1000 needs 16 bits and 100000 needs 32, so both short and
        // full immediates are reached.
        for (const char* value : {"5", "1000", "100000", "-1"}) {
          cases.push_back(makeCase(m, {{value, value}}));
        }
      } else if (form == 2 && fpu) {
        // The status word can be stored in ax but in no other register, so these two mnemonics
        // leave out the stack registers.
        const std::vector<std::string> registers = startsWith(m, "FSTSW") || startsWith(m, "FNSTSW")
                                                       ? std::vector<std::string>{"ax"}
                                                       : std::vector<std::string>{"st(0)", "st(3)"};
        for (const std::string& reg : registers) cases.push_back(makeCase(m, {{reg, reg}}));
      } else if (form == 2) {
        for (int size : integerSizes(m, alternative, count)) {
          for (const std::string& reg : registersOfSize(size)) {
            cases.push_back(makeCase(m, {{reg, reg}}));
          }
        }
      } else {
        // Only alternative 1 gets here, so an FPU operand counts as 8 bytes unless fpuMemorySize
        // lists the mnemonic with a fixed size.
        const int size = fpu ? fpuMemorySize(m, alternative) : isByteOnly(m) ? 1 : 4;
        for (const std::string& text : kMemories)
          cases.push_back(makeCase(m, {memory(text, size)}));
      }
    }
  }
}

// For shifts the value is a count, whatever the operand size, and 1 has an opcode of its own.
// Elsewhere a list holds a value that fits a signed byte and, for the wider sizes, one that does
// not.
std::vector<std::string> immediatesFor(std::string_view mnemonic, int size) {
  if (isShift(mnemonic)) return {"1", "5"};
  if (size == 1) return {"5", "-1"};
  if (size == 2) return {"5", "1000"};
  return {"5", "100000", "-1"};
}

// The forms are, in order: register with symbol, immediate, register and base memory; then symbol
// with immediate and register; then base memory with register. The whole switch runs once per
// operand size.
void twoOperandForm(std::string_view m, int form, int alternative, int count,
                    std::vector<OracleCase>& cases) {
  const bool extending = isExtending(m);
  // An extending move has a 32-bit destination here, and its alternative selects the source
  // instead: 2 means a byte, anything else a word. Alternative 2 of MOVSX gives movsx eax,vbyte
  // against movsx eax, byte ptr [vbyte].
  const std::vector<int> sizes =
      extending ? std::vector<int>{4} : integerSizes(m, alternative, count);
  const int sourceSize = alternative == 2 ? 1 : 2;  // of an extending move
  for (int size : sizes) {
    const auto registers = registersOfSize(size);
    const std::vector<std::string> sources = extending ? registersOfSize(sourceSize) : registers;
    const int memorySize = extending ? sourceSize : size;
    switch (form) {
      case 0:
        for (const std::string& reg : registers) {
          Spelled source = symbol(memorySize, memorySize);
          // LEA takes an address, not a value, so its operand gets brackets but no size prefix.
          if (m == "LEA") source.llvm = "[" + source.ours + "]";
          cases.push_back(makeCase(m, {{reg, reg}, source}));
        }
        break;
      case 1:
        for (const std::string& reg : registers) {
          for (const std::string& value : immediatesFor(m, size)) {
            cases.push_back(makeCase(m, {{reg, reg}, {value, value}}));
          }
        }
        break;
      case 2:
        if (m == "OUT") {
          // Two sizes mean the wide alternative, which covers eax and ax; otherwise the byte
          // register is used. Both wide registers are written in one go, so the function returns:
          // a second round of the size loop would repeat them.
          for (const std::string& reg : sizes.size() == 2 ? std::vector<std::string>{"eax", "ax"}
                                                          : std::vector<std::string>{"al"}) {
            cases.push_back(makeCase(m, {{"dx", "dx"}, {reg, reg}}));
          }
          return;
        }
        for (const std::string& reg : registers) {
          for (const std::string& source : sources) {
            cases.push_back(makeCase(m, {{reg, reg}, {source, source}}));
          }
        }
        break;
      case 3:
        if (extending && alternative == 2) return;  // base memory reads as 16-bit
        for (const std::string& text : kMemories) {
          Spelled source = memory(text, memorySize);
          if (m == "LEA") source.llvm = text;
          // One register is enough here, since the addressing forms are what varies. Element 1 is
          // ecx, cx or cl, which keeps the accumulator's short forms out.
          cases.push_back(makeCase(m, {{registers[1], registers[1]}, source}));
        }
        break;
      case 4:
        for (const std::string& value : immediatesFor(m, size)) {
          cases.push_back(makeCase(m, {symbol(size, size), {value, value}}));
        }
        break;
      case 5:
        for (const std::string& reg : registers) {
          cases.push_back(makeCase(m, {symbol(size, size), {reg, reg}}));
        }
        break;
      case 6:
        for (const std::string& text : kMemories) {
          cases.push_back(makeCase(m, {memory(text, size), {registers[1], registers[1]}}));
        }
        break;
    }
  }
}

void twoOperandCases(std::string_view m, const Instruction& instruction,
                     std::vector<OracleCase>& cases) {
  if (isFpu(m)) {
    // The table's forms are not consulted: two register pairs stand for the FPU's two-operand
    // instructions. llvm-mc's name for the top of the stack is st.
    for (const char* reg : {"st(1)", "st(3)"})
      cases.push_back(makeCase(m, {{"st(0)", "st"}, {reg, reg}}));
    return;
  }
  for (int form = 0; form < 7; ++form) {
    const FormEncoding& field = instruction.forms[form];
    if (!field.available()) continue;
    for (int alternative : alternativesOf(field)) {
      twoOperandForm(m, form, alternative, field.general.count, cases);
    }
  }
}

std::vector<OracleCase> casesFromTables(std::map<std::string, int>& casesByMnemonic) {
  const InstructionSet& set = InstructionSet::builtIn();
  std::vector<OracleCase> cases;
  for (int operands = 0; operands < 3; ++operands) {
    for (const std::string& mnemonic : set.mnemonics(operands)) {
      const size_t before = cases.size();
      // The names come from the same set and operand count, so the lookup finds its entry and the
      // pointer is used without a test.
      const Instruction& instruction = *set.find(operands, mnemonic);
      if (operands == 0) zeroOperandCases(mnemonic, cases);
      if (operands == 1) oneOperandCases(mnemonic, instruction, cases);
      if (operands == 2) twoOperandCases(mnemonic, instruction, cases);
      // The operand count is part of the key, as in "2 MOV", so a mnemonic with cases in one table
      // cannot hide that it has none in another. Adding 0 still creates the entry, which lets the
      // test see it.
      casesByMnemonic[std::to_string(operands) + " " + mnemonic] +=
          static_cast<int>(cases.size() - before);
    }
  }
  return cases;
}

// --- The two assemblers ------------------------------------------------------------

Encoded ourEncoding(const std::string& line, std::string& error) {
  FixedSymbols symbols;
  // A new assembler for each line makes offsets start at 0 and keeps an error from reaching the
  // next case.
  Assembler assembler(&symbols);
  assembler.emit(".CODE\n" + line);
  error = assembler.errorText();
  Encoded encoded{assembler.text(), {}};
  for (const Relocation& relocation : assembler.relocations()) {
    encoded.references.emplace(relocation.offset, relocation.type == kRelocRel32);
  }
  return encoded;
}

// Reads "encoding: [0x8b,0x05,A,A,A,A]" and "fixup A - offset: 2, ..., kind: FK_..." lines.
std::vector<Encoded> llvmEncodings(const std::vector<OracleCase>& cases,
                                   const ScratchDirectory& dir, std::string& diagnostics) {
  std::string source = ".intel_syntax noprefix\n";
  // The labels come back in llvm-mc's output and tie the encodings to their cases, even when a
  // case has several instructions or yields none.
  for (size_t i = 0; i < cases.size(); ++i)
    source += "c" + std::to_string(i) + ":\n" + cases[i].llvm + "\n";
  writeFile(dir.file("cases.s"), source);
  // Messages go to a file so that they do not mix with the encodings parsed from the output.
  const auto result = run("llvm-mc -triple=i386 -x86-asm-syntax=intel -show-encoding " +
                          dir.file("cases.s") + " 2>" + dir.file("errors.txt"));
  diagnostics = run("cat " + dir.file("errors.txt")).output;
  std::vector<Encoded> encodings(cases.size());
  std::istringstream lines(result.output);
  Encoded* current = nullptr;
  size_t instructionStart = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.size() > 1 && line[0] == 'c' && line.back() == ':') {
      // The leading c and the final colon are cut off: "c12:" gives 12. Lines before the first
      // label are ignored.
      current = &encodings.at(std::stoul(line.substr(1, line.size() - 2)));
      continue;
    }
    if (!current) continue;
    if (const size_t at = line.find("encoding: ["); at != std::string::npos) {
      // Fixup offsets count from their own instruction, while references count from the start of
      // the case. For FLDSW, fnclex takes 2 bytes, so a fixup at offset 2 of fnstsw is recorded as
      // 4.
      instructionStart = current->bytes.size();
      // 11 is the length of "encoding: [", so the items are what stands between the brackets.
      std::istringstream items(line.substr(at + 11, line.find(']', at) - at - 11));
      for (std::string item; std::getline(items, item, ',');) {
        // An A marks a byte still to be fixed up; as 0 it matches our zeroed reference fields.
        current->bytes.push_back(item == "A" ? 0
                                             : static_cast<uint8_t>(std::stoul(item, nullptr, 16)));
      }
    } else if (const size_t fix = line.find("fixup A - offset: "); fix != std::string::npos) {
      // 18 is the length of the searched text, and stoi stops at the comma after the number.
      const int offset = std::stoi(line.substr(fix + 18));
      current->references.emplace(static_cast<int>(instructionStart) + offset,
                                  line.find("FK_PCRel") != std::string::npos);
    }
  }
  return encodings;
}

// GNU objdump's reading of each byte string, instruction texts separated by "; ".
std::vector<std::string> disassemble(const std::vector<std::vector<uint8_t>>& codes,
                                     const ScratchDirectory& dir) {
  std::string files;
  // The file name carries the index, which is how the output of the single objdump run is split up
  // again.
  for (size_t i = 0; i < codes.size(); ++i) {
    const std::string name = dir.file("d" + std::to_string(i) + ".bin");
    writeFile(name, std::string(codes[i].begin(), codes[i].end()));
    files += " " + name;
  }
  // Raw binary input has no section marked as code, so -D is needed to have everything
  // disassembled.
  const auto result = run("objdump -D -b binary -m i386 -M intel" + files);
  std::vector<std::string> texts(codes.size());
  std::istringstream lines(result.output);
  std::string* current = nullptr;
  for (std::string line; std::getline(lines, line);) {
    if (const size_t at = line.find(".bin:");
        at != std::string::npos && line.find("file format") != std::string::npos) {
      // The last "/d" is taken because a directory on the path may also begin with d. "/d12.bin:"
      // yields 12.
      const size_t start = line.rfind("/d") + 2;
      current = &texts.at(std::stoul(line.substr(start, at - start)));
      continue;
    }
    const auto firstTab = line.find('\t');
    // objdump separates address, bytes and text by tabs. A line that only continues a long
    // instruction's bytes has no second tab and is skipped below.
    const auto secondTab = firstTab == std::string::npos ? firstTab : line.find('\t', firstTab + 1);
    if (!current || secondTab == std::string::npos) continue;
    // Padding between mnemonic and operands is squeezed to one space. The rewrite of a final
    // ",0x1" touches other instructions too, but both sides of a comparison alike.
    std::string text = line.substr(secondTab + 1);
    while (text.find("  ") != std::string::npos) text.erase(text.find("  "), 1);
    // A shift by an immediate 1 and the shift-by-one opcode are the same instruction.
    if (text.size() > 4 && text.compare(text.size() - 4, 4, ",0x1") == 0)
      text.replace(text.size() - 4, 4, ",1");
    *current += text + "; ";
  }
  return texts;
}

TEST(LlvmMc, EveryTableFormEncodesLikeLlvmMc) {
  std::map<std::string, int> casesByMnemonic;
  const std::vector<OracleCase> cases = casesFromTables(casesByMnemonic);
  for (const auto& [mnemonic, count] : casesByMnemonic) {
    EXPECT_GT(count, 0) << "no case generated for " << mnemonic;
  }
  ScratchDirectory dir;
  std::string diagnostics;
  const std::vector<Encoded> theirs = llvmEncodings(cases, dir, diagnostics);

  std::vector<size_t> differing;
  std::vector<std::vector<uint8_t>> codes;
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string error;
    const Encoded ours = ourEncoding(cases[i].ours, error);
    EXPECT_EQ(error, "") << cases[i].ours;
    EXPECT_FALSE(theirs[i].bytes.empty()) << cases[i].llvm << "\nllvm-mc: " << diagnostics;
    if (!error.empty() || theirs[i].bytes.empty()) continue;
    // Checked even where the bytes may differ: a reference at offset 1 in a short form and at
    // offset 2 in the ModRM form fails here, although objdump would read both alike.
    EXPECT_EQ(ours.references, theirs[i].references) << cases[i].ours << " / " << cases[i].llvm;
    if (ours.bytes != theirs[i].bytes) {
      // The two byte strings of the k-th differing case lie at 2k (ours) and 2k + 1 (llvm-mc's),
      // and the loop below relies on that order.
      differing.push_back(i);
      codes.push_back(ours.bytes);
      codes.push_back(theirs[i].bytes);
    }
  }
  const std::vector<std::string> texts = disassemble(codes, dir);
  for (size_t k = 0; k < differing.size(); ++k) {
    const OracleCase& c = cases[differing[k]];
    EXPECT_EQ(texts[2 * k], texts[2 * k + 1])
        << c.ours << " gives " << hex(codes[2 * k]) << "; llvm-mc's " << c.llvm << " gives "
        << hex(codes[2 * k + 1]);
    // Two empty texts would compare equal. A disassembled instruction ends in "; " and so contains
    // a space, which makes this fail when objdump gave nothing.
    EXPECT_NE(texts[2 * k].find(' '), std::string::npos) << "no disassembly of " << c.ours;
  }
  std::cout << cases.size() << " forms: " << cases.size() - differing.size()
            << " with llvm-mc's bytes, " << differing.size()
            << " with another encoding of the same instruction\n";
}

}  // namespace
}  // namespace tarn::assembler::testing
