/*
 * Turns the text of the register and instruction tables into look-up structures. The constructor
 * reads the registers first, then the instruction section for each operand count, and last builds
 * the packed mnemonic index, which holds pointers into the finished tables. Each instruction line
 * is split into fields, fields into accumulator and general sides, sides into size alternatives,
 * and those into opcodes. An unreadable entry does not stop the parse: its text goes to the
 * problem list and reading continues.
 */
#include "instruction_set.h"

#include "tables.h"

namespace tarn::assembler {
namespace {

constexpr int kRegisterGroups = 3;  // 32-, 16- and 8-bit registers
constexpr int kFieldsByOperands[3] = {1, 4, 7};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The digit count, not the value, sets the length, so leading zeros count: "00C0" gives value 0xC0
// with length 2. Eight digits just fill the 32-bit value.
std::optional<Opcode> readOpcode(std::string_view text) {
  if (text.size() < 2 || text.size() > 8 || text.size() % 2 != 0) return std::nullopt;
  Opcode opcode;
  for (char c : text) {
    const int digit = hexDigit(c);
    if (digit < 0) return std::nullopt;
    opcode.value = opcode.value << 4 | static_cast<uint32_t>(digit);
  }
  opcode.length = static_cast<uint8_t>(text.size() / 2);
  return opcode;
}

// Up to three characters, upper-cased, one per byte.
std::optional<uint32_t> packRegisterName(std::string_view name) {
  // An empty name would pack to 0, which marks a free register slot. The packing must match
  // findRegister's: "eax" becomes 0x454158 in both.
  if (name.empty() || name.size() > 3) return std::nullopt;
  uint32_t packed = 0;
  for (char c : name) {
    packed = packed << 8 | static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  return packed;
}

}  // namespace

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    // On the last part `end` is npos and substr cuts the oversized count to the rest. An empty
    // text therefore yields one empty part.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

const InstructionSet& InstructionSet::builtIn() {
  static const InstructionSet set(tables::instructionSet);
  return set;
}

InstructionSet::InstructionSet(std::string_view table) {
  auto sections = tables::sectionsOf(table, "#");
  // Pads a short table with empty sections, so the indexing below stays in range.
  sections.resize(4);
  readRegisters(sections[0]);
  for (int operands = 0; operands < 3; ++operands) {
    readInstructions(operands, sections[operands + 1]);
  }
  // The tables are complete: their entries stay where they are from now on.
  for (int operands = 0; operands < 3; ++operands) packMnemonics(operands);
}

void InstructionSet::packMnemonics(int operands) {
  ShortMnemonics& table = short_[operands];
  // A power of two, so the mask can wrap the probe, and at least twice the mnemonics, so probing
  // meets a free slot: 100 mnemonics give 256 slots.
  size_t size = 16;
  while (size < order_[operands].size() * 2) size *= 2;
  table.slots.assign(size, ShortMnemonic{});
  table.mask = size - 1;
  for (const std::string& mnemonic : order_[operands]) {
    // Longer names stay out of the index; InstructionSet::find looks those up in tables_ instead.
    if (mnemonic.empty() || mnemonic.size() > sizeof(uint64_t)) continue;
    const Instruction* instruction = tables_[operands].find(mnemonic);
    const uint64_t packed = packMnemonic(mnemonic);
    size_t i = mnemonicSlot(packed, table.mask);
    for (;; i = (i + 1) & table.mask) {
      const ShortMnemonic& slot = table.slots[i];
      if (slot.instruction == nullptr) break;
      if (slot.packed == packed && slot.length == mnemonic.size()) break;  // the first counts
    }
    if (table.slots[i].instruction == nullptr) {
      table.slots[i] = {packed, mnemonic.size(), instruction};
    }
  }
}

void InstructionSet::readRegisters(const std::vector<std::string_view>& lines) {
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    reserved_.emplace_back(lines[i]);
    const int index = static_cast<int>(reserved_.size()) - 1;
    if (index >= kRegisterGroups * 8) continue;
    // The 18th word has index 17: group 2, so register number 1 of size 1.
    const int group = index / 8;
    const int size = group == 0 ? 4 : group == 1 ? 2 : group == 2 ? 1 : group + 1;
    if (const auto packed = packRegisterName(lines[i])) {
      addRegister(*packed, Register{index % 8, size});
    } else {
      problems_.emplace_back(lines[i]);
    }
  }
}

void InstructionSet::readInstructions(int operands, const std::vector<std::string_view>& lines) {
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    Instruction instruction;
    const auto fields = splitAt(lines[i + 1], ';');
    // A wrong field count drops the whole entry, while one bad field below only becomes an
    // unavailable form, keeping the later forms at their positions.
    if (static_cast<int>(fields.size()) != kFieldsByOperands[operands]) {
      problems_.emplace_back(lines[i]);
      continue;
    }
    for (std::string_view field : fields) {
      auto form = readField(field);
      if (!form || (operands == 0 && form->general.count != 1)) {
        problems_.emplace_back(lines[i]);
        form = FormEncoding{};
      }
      instruction.forms.push_back(*form);
    }
    order_[operands].emplace_back(lines[i]);
    tables_[operands].insert(lines[i], std::move(instruction));
  }
  if (lines.size() % 2 != 0 && !lines.back().empty()) problems_.emplace_back(lines.back());
}

// No result means a malformed field; an empty field is valid and gives a form whose count is 0.
std::optional<FormEncoding> InstructionSet::readField(std::string_view field) {
  FormEncoding form;
  if (field.empty()) return form;
  const auto sides = splitAt(field, '/');
  if (sides.size() > 2) return std::nullopt;
  const auto general = readSizes(sides.back());
  if (!general) return std::nullopt;
  form.general = *general;
  if (sides.size() == 2) {
    form.accumulator = readSizes(sides.front());
    if (!form.accumulator) return std::nullopt;
  }
  return form;
}

std::optional<SizedOpcodes> InstructionSet::readSizes(std::string_view side) {
  const auto texts = splitAt(side, ',');
  if (texts.size() > 3) return std::nullopt;
  SizedOpcodes sized;
  sized.count = static_cast<uint8_t>(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    // A gap between commas keeps its position: "12,,34" has count 3 with the middle alternative
    // unset.
    if (texts[i].empty()) continue;
    sized.alternatives[i] = readOpcode(texts[i]);
    if (!sized.alternatives[i]) return std::nullopt;
  }
  if (sized.count == 1 && !sized.alternatives[0]) return std::nullopt;
  return sized;
}

void InstructionSet::addRegister(uint32_t packed, Register reg) {
  // At most 24 registers enter the 64 slots, so the probe finds a free one.
  for (size_t i = registerSlot(packed);; i = (i + 1) % registers_.size()) {
    if (registers_[i].packed == 0) {
      registers_[i] = {packed, reg};
      return;
    }
  }
}

}  // namespace tarn::assembler
