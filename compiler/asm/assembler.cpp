/*
 * Turns lines of assembly into the bytes, labels, symbols and references of an object module and
 * writes that module as a COFF file. Text goes through assembleText, assembleLine and
 * assembleUncached, which splits a line and hands it to a directive, the encoder or the data
 * section, depending on the current section. The typed emit calls skip that reading where their
 * parts mean the same as the line, and otherwise build the line and send it down the text path.
 * Both paths share one State, whose first error stops further lines. writeObject resolves the
 * references, so it comes after all input.
 */
#include "assembler.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "coff_writer.h"
#include "data_section.h"
#include "encoder.h"
#include "messages.h"
#include "numbers.h"
#include "object_module.h"
#include "text.h"

namespace tarn::assembler {
namespace {

// Limits nested INCLUDE lines, so that a file that includes itself ends in an error and not in
// endless recursion. Sixteen levels are read; the seventeenth reports kIncludeTooDeep.
constexpr int kMaxIncludeDepth = 16;

// kNone holds until the first section switch; until then any other line that isn't blank or a
// comment is an error.
enum class Section { kNone, kCode, kData, kUninitialisedData };

// A line read in one pass: trimmed and without its comment (from the ";" after the last
// double quote, so that a ";" inside a quoted string stays), its first word (up to the
// first blank), the trimmed operands after it and where their first comma stands.
struct LineParts {
  // The three views point into the text given to readParts and are valid only as long as it is.
  std::string_view line;
  std::string_view word;
  std::string_view operands;
  // npos means that there are fewer than two operands.
  size_t comma = std::string_view::npos;  // in operands
};

// The characters readParts looks at; every other one is passed over by one test.
constexpr std::array<bool, 256> kLineMarks = [] {
  std::array<bool, 256> table{};
  // The index is cast to unsigned char because a plain char may be negative.
  for (char c : std::string_view("\";, ")) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

// Finds the marks in one pass and cuts afterwards. For "mov eax,v1 ;x" it finds the blank at 3,
// the comma at 7 and the semicolon at 11; the line becomes "mov eax,v1", the word "mov", the
// operands "eax,v1" with their comma at 3.
LineParts readParts(std::string_view raw) {
  constexpr size_t kNone = std::string_view::npos;
  const std::string_view trimmed = trim(raw);
  size_t semicolon = kNone;
  size_t blank = kNone;
  size_t comma = kNone;  // the first after the first blank
  for (size_t i = 0; i < trimmed.size(); ++i) {
    if (!kLineMarks[static_cast<unsigned char>(trimmed[i])]) continue;
    switch (trimmed[i]) {
      case '"':
        // A quote drops a semicolon seen before it. In db "a;b" ;c the one at 5 is forgotten at
        // the closing quote and the one at 9 starts the comment.
        semicolon = kNone;
        break;
      case ';':
        if (semicolon == kNone) semicolon = i;
        break;
      case ' ':
        if (blank == kNone) blank = i;
        break;
      case ',':
        if (comma == kNone && blank != kNone) comma = i;
        break;
      default:
        break;
    }
  }
  LineParts parts;
  parts.line = semicolon == kNone ? trimmed : trim(trimmed.substr(0, semicolon));
  // True without a blank, and also when the first blank stood before or inside the comment: "ret
  // ;done" has its blank at 3, but the line left is only 3 long.
  if (blank >= parts.line.size()) {
    parts.word = parts.line;
    return parts;
  }
  parts.word = parts.line.substr(0, blank);
  parts.operands = trim(parts.line.substr(blank + 1));
  // Several blanks may follow the word, so the start of the operands is taken from the pointers
  // and not from blank + 1.
  const size_t start = static_cast<size_t>(parts.operands.data() - parts.line.data());
  // A comma inside the removed comment lies past the end and doesn't count.
  if (comma < start + parts.operands.size()) parts.comma = comma - start;
  return parts;
}

std::optional<Section> sectionDirective(std::string_view upperWord) {
  if (upperWord == ".CODE") return Section::kCode;
  if (upperWord == ".DATA") return Section::kData;
  if (upperWord == ".DATA?") return Section::kUninitialisedData;
  return std::nullopt;
}

// "ADDR name" in an INVOKE argument list.
bool isAddress(std::string_view argument) {
  // More than five characters are needed, so "ADDR " without a name is not an address.
  return argument.size() > 5 && UpperCase(argument.substr(0, 5)).view() == "ADDR ";
}

// One item of a "db" line, as a byte. The generator writes short decimal numbers,
// read here directly; any other form goes through the number reader.
std::optional<uint8_t> byteItem(std::string_view item) {
  constexpr size_t kShortDecimal = 3;
  // Three digits at most keep the value under 1000, so the sum can't overflow.
  if (!item.empty() && item.size() <= kShortDecimal &&
      std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int value = 0;
    for (char c : item) value = value * 10 + (c - '0');
    // Only the low eight bits are kept: "300" gives 44.
    return static_cast<uint8_t>(value);
  }
  const Number number = readNumber(UpperCase(item));
  if (number.kind != Number::Kind::kInteger) return std::nullopt;
  return static_cast<uint8_t>(number.integer);
}

// The characters that keep a typed instruction from being read as its line: line ends,
// comments, quotes, and (bit 2) the comma of a first operand and (bit 4) the blanks of
// a mnemonic.
constexpr std::array<uint8_t, 256> kTypedCharacters = [] {
  std::array<uint8_t, 256> table{};
  // These characters carry all three bits, so they are refused whichever of the masks a caller
  // passes.
  for (char c : std::string_view(";\"\n\r")) table[static_cast<unsigned char>(c)] = 1 | 2 | 4;
  // The line is split at its first comma. One inside the first operand would move the split, while
  // one in the second changes nothing, so only the first operand is checked for it.
  table[','] = 2;
  table[' '] = 4;
  table['\t'] = 4;
  return table;
}();

// A part that reads the same on a line of its own: none of the characters of `refused`,
// no blank around it.
bool plainPart(std::string_view text, uint8_t refused) {
  // An empty part passes; callers that need a name test for that themselves.
  if (text.empty()) return true;
  // Reading a line trims its parts, so a part with outer blanks would mean something else here
  // than in the text path.
  if (isBlank(text.front()) || isBlank(text.back())) return false;
  uint8_t found = 0;
  // Collects the bits of all characters and tests them once: "a,b" gives 2, which the mask 1 | 2
  // refuses and the mask 1 accepts.
  for (char c : text) found |= kTypedCharacters[static_cast<unsigned char>(c)];
  return (found & refused) == 0;
}

// The words that .CODE reads as directives rather than instructions.
bool isDirectiveWord(std::string_view upper) {
  // Any word with a leading dot counts, known or not, so that the text path decides what to do
  // with it.
  if (upper.empty() || upper.front() == '.') return true;
  const char first = upper.front();
  // Must cover the first letters of kWords. A new directive with another initial has to be added
  // here and in the switch of directive().
  if (first != 'A' && first != 'D' && first != 'E' && first != 'I') return false;
  static constexpr std::string_view kWords[] = {"ALIGN",       "INVOKE",      "DB",
                                                "DW",          "EXTERN",      "INCLUDE",
                                                "INCLUDECODE", "INCLUDEDATA", "INCLUDELIB"};
  for (std::string_view word : kWords) {
    if (upper == word) return true;
  }
  return false;
}

// The quotes around a name are optional, and the length test keeps a single quote character from
// counting as both. An empty file gives an empty string; nullopt means that it could not be
// opened.
std::optional<std::string> readFile(std::string_view name) {
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
    name = name.substr(1, name.size() - 2);
  }
  // Binary mode, because INCLUDECODE and INCLUDEDATA append the bytes as they are; assembleText
  // removes carriage returns itself.
  std::ifstream file(std::string(name), std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

// The state behind an Assembler. Methods that return a view give an error message, empty on
// success, to which the caller adds the line. The typed methods return true when the call is dealt
// with, even if it ended in an error, and false when nothing was emitted and the text path must
// take over.
struct Assembler::State {
  explicit State(const SymbolTableView* symbols)
      : encoder(InstructionSet::builtIn(), module, symbols), data(module) {}

  void assembleText(std::string_view text);
  // Empties every section, list and symbol for the next compilation.
  void reset();
  void assembleLine(std::string_view raw);
  void assembleUncached(std::string_view raw);

  // An instruction given by its parts, in .CODE; false when it must go as text.
  bool typedInstruction(std::string_view mnemonic, std::string_view first, std::string_view second);
  bool typedOp(Mnemonic mnemonic, const Arg& first, const Arg& second);
  bool typedLabel(std::string_view name);
  bool typedInvoke(std::string_view procedure, std::span<const Arg> arguments);
  bool typedIf(const Arg& condition, bool negated);
  bool typedData(std::string_view name, std::string_view kind, std::string_view initialisers);
  std::string dataLine;  // reused by every typed data definition

  // The instructions of the expansions, each with its operands classified; an error
  // is the line the instruction stands for followed by the message.
  std::string_view expand(Mnemonic mnemonic, const Operand& first);
  std::string_view expand(Mnemonic mnemonic, const Operand& first, const Operand& second);
  void failExpansion(Mnemonic mnemonic, std::string_view first, std::string_view second,
                     std::string_view message);
  std::string_view pushArgument(const Operand& argument);
  std::string_view callProcedure(std::string_view procedure);
  void openIf(bool negated);
  std::string_view codeLine(std::string_view upper, const LineParts& parts);
  std::string_view directive(std::string_view upper, const LineParts& parts, bool& handled);
  std::string_view instruction(std::string_view upper, const LineParts& parts);

  std::string_view align();
  std::string_view codeBytes(std::string_view operands);
  std::string_view codeWord(std::string_view operand);
  std::string_view externSymbol(std::string_view name);
  std::string_view include(std::string_view name);
  std::string_view includeBytes(std::string_view name, std::vector<uint8_t>& section);
  std::string_view invoke(std::string_view operands);
  std::string_view structuredIf(std::string_view condition);
  std::string_view structuredElse();
  std::string_view structuredEndIf();

  // Has to stay declared before encoder and data, which are constructed with it, since members are
  // initialised in the order of their declaration.
  ObjectModule module;
  Encoder encoder;
  // The table entries of the mnemonics that come by id, by number of operands.
  struct KnownMnemonic {
    // Indexed by the number of operands, 0 to 2; null where the mnemonic has no such form.
    std::array<const Instruction*, 3> instruction{};
    MnemonicTraits traits;
  };
  std::array<KnownMnemonic, static_cast<size_t>(Mnemonic::kCount)> known = knownMnemonics();
  static std::array<KnownMnemonic, static_cast<size_t>(Mnemonic::kCount)> knownMnemonics();
  const KnownMnemonic& knownOf(Mnemonic mnemonic) const {
    return known[static_cast<size_t>(mnemonic)];
  }
  DataSection data;
  Section section = Section::kNone;
  std::vector<std::string> ifLabels;  // the pending .IF labels, innermost last
  int includeDepth = 0;
  // The first error, as a line followed by its message; empty while there is none. Later errors
  // don't replace it.
  std::string error;

  // Code lines that encode the same wherever they stand (an instruction without a
  // symbol operand, a DB or DW line), by their exact text, with the bytes they gave:
  // the generator writes a few dozen such lines over and over. One place per line,
  // found from its length and its first and last eight characters, so that a line
  // that is not there (most lines name a symbol) costs a few instructions; the first
  // line to take a place keeps it.
  struct CachedLine {
    std::string text;  // empty: the place is free
    // Zero marks a free place, so a line that gives no bytes can't be kept.
    uint8_t size = 0;
    std::array<uint8_t, 15> bytes{};
  };
  // 1024 places. cachePlace shifts by the same constant, which keeps its result inside the vector.
  static constexpr int kCacheBits = 10;
  std::vector<CachedLine> lineCache = std::vector<CachedLine>(size_t{1} << kCacheBits);
  bool cacheable = false;  // set while a line is read: it may be kept in the cache
  static size_t cachePlace(std::string_view line);

  // The bytes of expansions that never change: PUSH of a 32-bit register (INVOKE
  // arguments), OR eax,eax (.IF).
  struct Expansion {
    uint8_t size = 0;  // 0: not known yet
    std::array<uint8_t, 8> bytes{};
  };
  // Indexed by register number.
  std::array<Expansion, 8> pushRegister;
  Expansion orEax;
  // PUSH of a 32-bit register or OR eax,eax.
  std::string_view expandOnce(Expansion& bytes, Mnemonic mnemonic, const Operand& first,
                              const Operand* second = nullptr);
  // Views into the operands of the INVOKE being read; they mean nothing after it.
  std::vector<std::string_view> invokeParts;  // reused by every INVOKE
};

// Lines of equal length that differ only in their middle share a place, so a caller must still
// compare the whole text.
size_t Assembler::State::cachePlace(std::string_view line) {
  uint64_t head = 0;
  uint64_t tail = 0;
  if (line.size() >= 8) {
    // For 8 to 15 characters the two parts overlap, which does no harm to a hash.
    std::memcpy(&head, line.data(), 8);
    std::memcpy(&tail, line.data() + line.size() - 8, 8);
  } else {
    for (size_t i = 0; i < line.size(); ++i) {
      // Without the cast a negative char would be sign-extended and set all the higher bytes. The
      // shift is 48 at most, as the line has fewer than 8 characters here.
      head |= static_cast<uint64_t>(static_cast<unsigned char>(line[i])) << (8 * i);
    }
  }
  const uint64_t mixed = (head * 0x9E3779B97F4A7C15u) ^ (tail * 0xFF51AFD7ED558CCDu) ^ line.size();
  // Takes the top ten bits of the product, which depend on all the bits below them; the result is
  // 0 to 1023.
  return static_cast<size_t>((mixed * 0xC4CEB9FE1A85EC53u) >> (64 - kCacheBits));
}

std::array<Assembler::State::KnownMnemonic, static_cast<size_t>(Mnemonic::kCount)>
Assembler::State::knownMnemonics() {
  std::array<KnownMnemonic, static_cast<size_t>(Mnemonic::kCount)> table;
  for (size_t i = 0; i < table.size(); ++i) {
    // The name at index i is taken for the Mnemonic of value i, so the name table and the
    // enumeration must keep the same order.
    const UpperCase upper(kMnemonicNames[i]);
    for (int operands = 0; operands < 3; ++operands) {
      table[i].instruction[operands] = InstructionSet::builtIn().find(operands, upper);
    }
    table[i].traits = traitsOf(upper);
  }
  return table;
}

// The expansion's bytes, encoded the first time and copied afterwards.
std::string_view Assembler::State::expandOnce(Expansion& bytes, Mnemonic mnemonic,
                                              const Operand& first, const Operand* second) {
  // After an error nothing more is added to the module.
  if (!error.empty()) return {};
  if (bytes.size != 0) {
    module.appendText({bytes.bytes.data(), bytes.size});
    return {};
  }
  const size_t before = module.text.size();
  const size_t references = module.relocations.size() + module.fixups.size();
  const std::string_view message =
      second != nullptr ? expand(mnemonic, first, *second) : expand(mnemonic, first);
  const size_t size = module.text.size() - before;
  // Bytes are kept only if they are complete without their position: a relocation or fixup belongs
  // to one place in the section, and a copy would lack it. An expansion that doesn't qualify is
  // still emitted and is encoded anew each time.
  if (!message.empty() || size == 0 || size > bytes.bytes.size() ||
      module.relocations.size() + module.fixups.size() != references) {
    return message;
  }
  std::copy(module.text.begin() + static_cast<ptrdiff_t>(before), module.text.end(),
            bytes.bytes.begin());
  bytes.size = static_cast<uint8_t>(size);
  return {};
}

// Reads line by line until the first error. A text that ends in a line feed gives one more, empty
// line, which has no effect.
void Assembler::State::assembleText(std::string_view text) {
  for (size_t start = 0; error.empty();) {
    const size_t end = text.find('\n', start);
    // On the last line end is npos; the count is then too large and substr cuts it to the rest of
    // the text.
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    assembleLine(line);
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

void Assembler::State::assembleLine(std::string_view raw) {
  if (!error.empty()) return;
  // The generator's section switches, around every data definition.
  if (raw == ".CODE") {
    section = Section::kCode;
    return;
  }
  if (raw == ".DATA") {
    section = Section::kData;
    return;
  }
  const bool code = section == Section::kCode;
  CachedLine* place = nullptr;
  if (code) {
    // The pointer stays valid while the line is read, because the vector never changes its size.
    // Outside .CODE it stays null, and the test of code below guards its use.
    place = &lineCache[cachePlace(raw)];
    if (place->size != 0 && place->text == raw) {
      // A hit copies bytes and does nothing else, so a line with any other effect must never get
      // into the cache.
      module.appendText({place->bytes.data(), place->size});
      return;
    }
  }
  // These counts are taken before the line is read; comparing them afterwards shows whether it did
  // more than append bytes.
  const size_t textBefore = module.text.size();
  const uint64_t symbolOperandsBefore = encoder.symbolOperands();
  const size_t referencesBefore = module.relocations.size() + module.fixups.size();
  const size_t symbolsBefore = module.symbols().size();
  cacheable = false;
  assembleUncached(raw);
  const size_t size = module.text.size() - textBefore;
  // The line is kept only if its bytes are its whole effect: no symbol operand, reference, new
  // symbol or change of section. The place is tested for being free only now, since a line nested
  // in this one may have taken it.
  if (code && cacheable && error.empty() && section == Section::kCode &&
      encoder.symbolOperands() == symbolOperandsBefore &&
      module.relocations.size() + module.fixups.size() == referencesBefore &&
      module.symbols().size() == symbolsBefore && size > 0 && size <= place->bytes.size() &&
      place->size == 0) {
    place->text.assign(raw);
    place->size = static_cast<uint8_t>(size);
    std::copy(module.text.end() - static_cast<ptrdiff_t>(size), module.text.end(),
              place->bytes.begin());
  }
  // Also cleared for the enclosing line: when an INCLUDE or a label line has read inner lines,
  // their flag must not make the outer line look cacheable.
  cacheable = false;
}

void Assembler::State::assembleUncached(std::string_view raw) {
  const LineParts parts = readParts(raw);
  std::string_view line = parts.line;
  // Past this point the word is not empty, which codeLine and directive rely on when they look at
  // its first or last character.
  if (line.empty()) return;
  const UpperCase upper(parts.word);
  const auto target = sectionDirective(upper);
  std::string_view message;
  std::string zeroed;                      // a .DATA? line reads every "?" as "0"
  // A section word with operands is no switch and goes to the current section like any other line.
  if (target && parts.operands.empty()) {  // in any section, also the current one
    section = *target;
  } else if (section == Section::kNone) {
    message = messages::kUnknownDirective;
  } else if (section == Section::kCode) {
    message = codeLine(upper, parts);
  } else {
    if (section == Section::kUninitialisedData) {
      zeroed = line;
      for (char& c : zeroed) {
        if (c == '?') c = '0';
      }
      // From here on an error also quotes the changed line. zeroed is declared outside the block
      // because line still points into it below.
      line = zeroed;
    }
    message = data.define(line);
  }
  // An inner line of an INCLUDE or after a label may have set the error already; that one is more
  // exact and stays.
  if (!message.empty() && error.empty()) error = std::string(line) + std::string(message);
}

// The line cache and the stored expansions are kept, since their bytes don't depend on the module.
// The error isn't touched: writeObject calls this only when there is none.
void Assembler::State::reset() {
  // Assigned in place, because encoder and data were constructed with this very object.
  module = ObjectModule();
  encoder.reset();
  data.reset();
  section = Section::kNone;
  ifLabels.clear();
}

// Tries a label first, then a directive, then an instruction.
std::string_view Assembler::State::codeLine(std::string_view upper, const LineParts& parts) {
  const std::string_view word = parts.word;
  const std::string_view operands = parts.operands;
  if (word.back() == ':') {
    std::string_view name = word.substr(0, word.size() - 1);
    if (name.empty()) return messages::kBadOperand;
    // Declared out here so that the generated text outlives the view in name.
    std::string anonymous;
    if (name == "@@") name = anonymous = encoder.anonymousLabel();
    const NameId id = module.intern(name);
    if (module.isDefined(id)) return messages::kAlreadyDefined;
    module.defineLabel(id, static_cast<uint32_t>(module.text.size()), kSectionText);
    // What follows a label is read as a line of its own: "L1: ret" defines L1 at the current
    // offset and then adds the bytes of ret. An error in it is recorded by that inner call, so
    // this one returns no message.
    if (!operands.empty()) assembleLine(operands);
    // A label line must not be cached, as a hit would append its bytes without defining the label.
    cacheable = false;
    return {};
  }
  bool handled = false;
  const std::string_view message = directive(upper, parts, handled);
  if (handled) return message;
  cacheable = true;
  return instruction(upper, parts);
}

// The directives of .CODE, each with the operand shapes it accepts.
std::string_view Assembler::State::directive(std::string_view upper, const LineParts& parts,
                                             bool& handled) {
  const std::string_view operands = parts.operands;
  handled = false;
  // One look at the first character spares most instructions the comparisons below. The letters
  // must match the directives tested there.
  switch (upper.front()) {
    case '.':
    case 'A':
    case 'D':
    case 'E':
    case 'I':
      break;
    default:
      return {};  // no directive starts otherwise
  }
  const bool none = operands.empty();
  const bool list = parts.comma != std::string_view::npos;
  const bool single = !none && !list;
  // Assumed until no directive fits. A known word with the wrong number of operands falls through
  // to the end and is tried as an instruction: "DW 1,2" is a list, and DW takes a single operand.
  handled = true;
  if (upper == ".ENDIF" && none) return structuredEndIf();
  if (upper == ".ELSE" && none) return structuredElse();
  // An operand is accepted, but its value isn't used.
  if (upper == "ALIGN" && !list) return align();
  if (upper == ".IF" && single) return structuredIf(operands);
  if (upper == "INVOKE" && !none) return invoke(operands);
  if (upper == "DB" && !none) {
    // Marked here because directives return before codeLine sets the flag.
    cacheable = true;
    return codeBytes(operands);
  }
  if (upper == "DW" && single) {
    cacheable = true;
    return codeWord(operands);
  }
  if (upper == "EXTERN" && single) return externSymbol(operands);
  if (upper == "INCLUDE" && single) return include(operands);
  // The section is fixed by the directive, so INCLUDEDATA adds to .data while .CODE stays current.
  if (upper == "INCLUDECODE" && single) return includeBytes(operands, module.text);
  if (upper == "INCLUDEDATA" && single) return includeBytes(operands, module.data);
  if (upper == "INCLUDELIB" && single) {
    module.libraries.emplace_back(operands);
    return {};
  }
  handled = false;
  return {};
}

// Splits at the first comma only; any further commas stay in the second operand.
std::string_view Assembler::State::instruction(std::string_view upper, const LineParts& parts) {
  const std::string_view operands = parts.operands;
  const size_t comma = parts.comma;
  if (operands.empty()) return encoder.encodeZero(upper);
  if (comma == std::string_view::npos) return encoder.encodeOne(upper, operands);
  return encoder.encodeTwo(upper, trim(operands.substr(0, comma)),
                           trim(operands.substr(comma + 1)));
}

// Pads .data (not .text) to a multiple of 4.
std::string_view Assembler::State::align() {
  // Rounds the size up: 5 becomes 8, and 8 stays 8. The new bytes are zero.
  module.data.resize((module.data.size() + 3) / 4 * 4, 0);
  return {};
}

// A "db" line appends nothing unless all of its items are integers.
std::string_view Assembler::State::codeBytes(std::string_view operands) {
  const size_t before = module.text.size();
  for (size_t start = 0;;) {
    const size_t comma = operands.find(',', start);
    const auto value = byteItem(trim(operands.substr(start, comma - start)));
    if (!value) {
      // Takes back the items already appended, so that a bad line leaves .text as it was.
      module.text.resize(before);
      return messages::kBadOperand;
    }
    module.text.push_back(*value);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
}

std::string_view Assembler::State::codeWord(std::string_view operand) {
  const auto op = encoder.classify(operand, false);
  // Goes through the operand reader, unlike DB, but accepts only an integer immediate.
  if (!op || op->kind != Operand::Kind::kImmediate || op->real) return messages::kBadOperand;
  // The low byte goes first and bits above 16 are dropped: 905 is 3 * 256 + 137 and gives the
  // bytes 137, 3.
  module.text.push_back(static_cast<uint8_t>(op->value));
  module.text.push_back(static_cast<uint8_t>(op->value >> 8));
  return {};
}

std::string_view Assembler::State::externSymbol(std::string_view name) {
  // A name that already has a symbol keeps it, so repeating EXTERN does nothing.
  if (!module.findSymbol(name)) {
    module.addSymbol({module.intern(name), 0, kSectionUndefined, kTypeFunction, kClassExternal},
                     true);
  }
  return {};
}

std::string_view Assembler::State::include(std::string_view name) {
  if (includeDepth >= kMaxIncludeDepth) return messages::kIncludeTooDeep;
  const auto content = readFile(name);
  if (!content) return messages::kFileNotFound;
  ++includeDepth;
  // The file is read in the current state, so a section it switches to or an .IF it opens remains
  // in force after the INCLUDE line. An error is recorded with the inner line, and nothing is
  // returned for this one.
  assembleText(*content);
  --includeDepth;
  return {};
}

std::string_view Assembler::State::includeBytes(std::string_view name,
                                                std::vector<uint8_t>& section) {
  const auto content = readFile(name);
  if (!content) return messages::kFileNotFound;
  section.insert(section.end(), content->begin(), content->end());
  return {};
}

// INVOKE f,a,ADDR b: the arguments pushed last first ("ADDR x" through lea), then
// the call.
std::string_view Assembler::State::invoke(std::string_view operands) {
  // For "invoke f,esi,ADDR s,ecx" this emits push ecx, lea eax,s, push eax, push esi and call f.
  std::vector<std::string_view>& parts = invokeParts;
  parts.clear();
  for (size_t start = 0;;) {
    const size_t comma = operands.find(',', start);
    parts.push_back(trim(operands.substr(start, comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Checked for all arguments before the first push. Part 0 is the procedure and is skipped.
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i].find_first_of(" \t") != std::string_view::npos && !isAddress(parts[i])) {
      return messages::kBadOperand;
    }
  }
  const Operand eax = *encoder.classify(Arg::of(Reg::kEax));
  // The index is unsigned, so the loop ends at 1; without arguments it isn't entered.
  for (size_t i = parts.size() - 1; i >= 1; --i) {
    std::string_view message;
    if (isAddress(parts[i])) {
      const std::string_view name = trim(parts[i].substr(5));
      const auto target = encoder.classify(name, false);
      // The address is formed in eax, whose earlier value is lost.
      message = target ? expand(Mnemonic::kLea, eax, *target) : messages::kBadOperand;
      if (!message.empty()) {
        failExpansion(Mnemonic::kLea, "eax", name, message);
        // The error is already recorded under the lea line, so that it doesn't appear under the
        // INVOKE line.
        return {};
      }
      message = pushArgument(eax);
    } else {
      const auto argument = encoder.classify(parts[i], false);
      message = argument ? pushArgument(*argument) : messages::kBadOperand;
    }
    if (!message.empty()) {
      failExpansion(Mnemonic::kPush, isAddress(parts[i]) ? "eax" : parts[i], {}, message);
      return {};
    }
  }
  return callProcedure(parts[0]);
}

std::string_view Assembler::State::pushArgument(const Operand& argument) {
  // The size test comes first because registers of other sizes would share the same index.
  if (argument.kind == Operand::Kind::kRegister && argument.size == 4) {
    return expandOnce(pushRegister[argument.value], Mnemonic::kPush, argument);
  }
  return expand(Mnemonic::kPush, argument);
}

std::string_view Assembler::State::callProcedure(std::string_view procedure) {
  const auto target = encoder.classify(procedure, false);
  const std::string_view message =
      target ? expand(Mnemonic::kCall, *target) : messages::kBadOperand;
  // The error is stored here, so the returned view is always empty and callers needn't look at it.
  if (!message.empty()) failExpansion(Mnemonic::kCall, procedure, {}, message);
  return {};
}

// .IF c: "mov eax,c" (unless c is eax), "or eax,eax" and a jump to the label that the
// matching .ELSE or .ENDIF defines; "!c" jumps when c is not zero.
std::string_view Assembler::State::structuredIf(std::string_view condition) {
  // The label is named after the current offset. Every .IF that succeeds adds at least an "or" and
  // a jump, so the next one starts further on and gets a different name.
  ifLabels.push_back(ownLabel('L', module.text.size()));
  // directive() lets only a line with an operand through, so there is a first character.
  const bool negated = condition.front() == '!';
  if (negated) condition.remove_prefix(1);
  if (UpperCase(condition).view() != "EAX") {
    const auto value = encoder.classify(condition, false);
    const Operand eax = *encoder.classify(Arg::of(Reg::kEax));
    const std::string_view message =
        value ? expand(Mnemonic::kMov, eax, *value) : messages::kBadOperand;
    if (!message.empty()) {
      failExpansion(Mnemonic::kMov, "eax", condition, message);
      return {};
    }
  }
  openIf(negated);
  return {};
}

// "or eax,eax" and the jump past the block to the innermost .IF label.
void Assembler::State::openIf(bool negated) {
  const Operand eax = *encoder.classify(Arg::of(Reg::kEax));
  expandOnce(orEax, Mnemonic::kOr, eax, &eax);
  // The jump skips the block, so its condition is the reverse of the one written: ".IF !c" runs
  // its block when c is zero and therefore jumps on non-zero.
  const Mnemonic jump = negated ? Mnemonic::kJnz : Mnemonic::kJz;
  const std::string_view message = expand(jump, *encoder.classify(Arg::symbol(ifLabels.back())));
  if (!message.empty()) failExpansion(jump, ifLabels.back(), {}, message);
}

std::string_view Assembler::State::structuredElse() {
  if (ifLabels.empty()) return messages::kNoOpenIf;
  // A copy, because the entry on the stack is replaced in the next statement.
  const std::string label = ifLabels.back();
  // The new label keeps the text of the old one from its fourth character on, so the two stay a
  // pair. The matching .ENDIF will define this one.
  ifLabels.back() = ownLabel('I', label.substr(3));
  const std::string_view message =
      expand(Mnemonic::kJmp, *encoder.classify(Arg::symbol(ifLabels.back())));
  if (!message.empty()) failExpansion(Mnemonic::kJmp, ifLabels.back(), {}, message);
  // Defined after the jmp has been emitted, so that a false condition lands on the first
  // instruction of the .ELSE block and not on the jump around it.
  module.defineLabel(label, static_cast<uint32_t>(module.text.size()), kSectionText);
  return {};
}

bool Assembler::State::typedInstruction(std::string_view mnemonic, std::string_view first,
                                        std::string_view second) {
  // A mnemonic that ends in a colon would be read as a label, and a second operand without a first
  // has no line form; both go as text.
  if (section != Section::kCode || mnemonic.empty() || mnemonic.back() == ':' ||
      !plainPart(mnemonic, 1 | 4) || !plainPart(first, 1 | 2) || !plainPart(second, 1) ||
      (first.empty() && !second.empty())) {
    return false;
  }
  const UpperCase upper(mnemonic);
  if (isDirectiveWord(upper)) return false;
  // Encoded directly, not through the cache of lines: building the line to look it up
  // costs as much as encoding it.
  const std::string_view message = first.empty()    ? encoder.encodeZero(upper)
                                   : second.empty() ? encoder.encodeOne(upper, first)
                                                    : encoder.encodeTwo(upper, first, second);
  if (!message.empty()) {
    error = LineSink::instructionLine(mnemonic, first, second) + std::string(message);
  }
  return true;
}

// A typed instruction whose mnemonic has a form for its number of operands and whose
// operands an instruction takes; anything else goes as its line, which reports it.
bool Assembler::State::typedOp(Mnemonic mnemonic, const Arg& first, const Arg& second) {
  if (section != Section::kCode || (!first.present() && second.present())) return false;
  const KnownMnemonic& entry = knownOf(mnemonic);
  // Each present operand counts as 1, so the sum is 0, 1 or 2 and serves as the index.
  const int operands = first.present() + second.present();
  const Instruction* instruction = entry.instruction[operands];
  if (instruction == nullptr) return false;
  std::string_view message;
  if (operands == 0) {
    message = encoder.encodeZero(*instruction);
  } else {
    const auto destination = encoder.classify(first);
    const auto source = operands == 2 ? encoder.classify(second) : std::nullopt;
    // Nothing has been appended yet, so the text path can start afresh without emitting the
    // instruction twice.
    if (!destination || (operands == 2 && !source)) return false;
    message = operands == 1 ? encoder.encodeOne(*instruction, entry.traits, *destination)
                            : encoder.encodeTwo(*instruction, entry.traits, *destination, *source);
  }
  if (!message.empty()) error = LineSink::opLine(mnemonic, first, second) + std::string(message);
  return true;
}

// A label whose line reads as nothing but the label.
bool Assembler::State::typedLabel(std::string_view name) {
  // "@@" must go as text, because codeLine gives it a generated name.
  if (section != Section::kCode || name.empty() || name == "@@" || !plainPart(name, 1 | 2 | 4) ||
      name.back() == ':') {
    return false;
  }
  const NameId id = module.intern(name);
  if (module.isDefined(id)) return false;  // the line reports it
  module.defineLabel(id, static_cast<uint32_t>(module.text.size()), kSectionText);
  return true;
}

bool Assembler::State::typedInvoke(std::string_view procedure, std::span<const Arg> arguments) {
  if (section != Section::kCode || procedure.empty() || !plainPart(procedure, 1 | 2 | 4)) {
    return false;
  }
  // All arguments are looked at before the first push; once something has been emitted, returning
  // false would make the text path push it again.
  for (const Arg& argument : arguments) {
    if (argument.kind == Arg::Kind::kNone) return false;
  }
  const Operand eax = *encoder.classify(Arg::of(Reg::kEax));
  // Counts down from the last argument to 0 and also works for an empty list.
  for (size_t i = arguments.size(); i-- > 0;) {
    const Arg& argument = arguments[i];
    const bool address = argument.kind == Arg::Kind::kAddress;
    // An address is classified as the plain symbol, which lea then takes as its operand.
    const auto operand = encoder.classify(address ? Arg::symbol(argument.name) : argument);
    if (address) {
      const std::string_view message =
          operand ? expand(Mnemonic::kLea, eax, *operand) : messages::kBadOperand;
      if (!message.empty()) {
        failExpansion(Mnemonic::kLea, "eax", argument.name, message);
        return true;
      }
    }
    const std::string_view message =
        operand ? pushArgument(address ? eax : *operand) : messages::kBadOperand;
    if (!message.empty()) {
      std::string text;
      (address ? Arg::of(Reg::kEax) : argument).appendText(text);
      failExpansion(Mnemonic::kPush, text, {}, message);
      return true;
    }
  }
  callProcedure(procedure);
  return true;
}

// A data definition from .CODE, defined without switching sections when its line reads
// as it stands (no comment, no blank at either end).
bool Assembler::State::typedData(std::string_view name, std::string_view kind,
                                 std::string_view initialisers) {
  if (section != Section::kCode || name.empty() || kind.empty() || !plainPart(name, 1 | 2 | 4) ||
      !plainPart(kind, 1 | 4) || !plainPart(initialisers, 1)) {
    return false;
  }
  dataLine.clear();
  // The built line goes straight to the data section while .CODE stays current, so code can go on
  // after it without a switch.
  LineSink::appendDataLine(dataLine, name, kind, initialisers);
  const std::string_view message = data.define(dataLine);
  if (!message.empty()) error = dataLine + std::string(message);
  return true;
}

bool Assembler::State::typedIf(const Arg& condition, bool negated) {
  if (section != Section::kCode) return false;
  // Classified before the label is pushed: a return of false must leave ifLabels alone, since the
  // text path pushes its own label.
  const auto value = encoder.classify(condition);
  if (!value) return false;
  ifLabels.push_back(ownLabel('L', module.text.size()));
  // Register number 0 of size 4 is eax, for which the mov is left out.
  if (value->kind != Operand::Kind::kRegister || value->value != 0 || value->size != 4) {
    const std::string_view message =
        expand(Mnemonic::kMov, *encoder.classify(Arg::of(Reg::kEax)), *value);
    if (!message.empty()) {
      std::string text;
      condition.appendText(text);
      failExpansion(Mnemonic::kMov, "eax", text, message);
      return true;
    }
  }
  openIf(negated);
  return true;
}

std::string_view Assembler::State::expand(Mnemonic mnemonic, const Operand& first) {
  if (!error.empty()) return {};
  const KnownMnemonic& entry = knownOf(mnemonic);
  // The entry isn't tested for null, so a mnemonic passed here must have a form with one operand.
  return encoder.encodeOne(*entry.instruction[1], entry.traits, first);
}

std::string_view Assembler::State::expand(Mnemonic mnemonic, const Operand& first,
                                          const Operand& second) {
  if (!error.empty()) return {};
  const KnownMnemonic& entry = knownOf(mnemonic);
  // As above, but the mnemonic must have a form with two operands.
  return encoder.encodeTwo(*entry.instruction[2], entry.traits, first, second);
}

// An error reports the line the expansion's instruction stands for ("push [esp] ;bad
// operand").
void Assembler::State::failExpansion(Mnemonic mnemonic, std::string_view first,
                                     std::string_view second, std::string_view message) {
  // Keeps the first error; the steps of an expansion go on after a failure and may end up here
  // again.
  if (!error.empty()) return;
  error = kMnemonicNames[static_cast<size_t>(mnemonic)];
  error.append(" ").append(first);
  if (!second.empty()) error.append(",").append(second);
  error += message;
}

std::string_view Assembler::State::structuredEndIf() {
  if (ifLabels.empty()) return messages::kNoOpenIf;
  // The innermost label is the one from .IF, or from .ELSE if there was one. It has to be defined
  // before the pop removes its text.
  module.defineLabel(ifLabels.back(), static_cast<uint32_t>(module.text.size()), kSectionText);
  ifLabels.pop_back();
  return {};
}

// --- Assembler ------------------------------------------------------------------

Assembler::Assembler(const SymbolTableView* symbols) : state_(std::make_unique<State>(symbols)) {}

// Defined here because destroying the state needs the complete type State.
Assembler::~Assembler() = default;

void Assembler::emit(std::string_view text) {
  if (state_->error.empty()) state_->assembleText(text);
}

void Assembler::emitBytes(std::span<const uint8_t> bytes) {
  State& state = *state_;
  if (!state.error.empty()) return;
  // Outside .CODE, or without bytes, the call goes as a line, so that the current section handles
  // or refuses it.
  if (state.section != Section::kCode || bytes.empty()) {
    state.assembleText(bytesLine(bytes));
    return;
  }
  state.module.appendText(bytes);
}

void Assembler::emitWord(uint16_t value) {
  State& state = *state_;
  if (!state.error.empty()) return;
  if (state.section != Section::kCode) {
    state.assembleText("dw " + std::to_string(value));
    return;
  }
  // The same byte order as codeWord, low byte first.
  state.module.text.push_back(static_cast<uint8_t>(value));
  state.module.text.push_back(static_cast<uint8_t>(value >> 8));
}

void Assembler::emitInstruction(std::string_view mnemonic, std::string_view first,
                                std::string_view second) {
  State& state = *state_;
  if (!state.error.empty()) return;
  // On false nothing has been emitted, so the line built from the parts does the whole work and
  // reports any error.
  if (!state.typedInstruction(mnemonic, first, second)) {
    state.assembleText(instructionLine(mnemonic, first, second));
  }
}

void Assembler::emitOp(Mnemonic mnemonic, Arg first, Arg second) {
  State& state = *state_;
  if (!state.error.empty()) return;
  if (!state.typedOp(mnemonic, first, second)) state.assembleText(opLine(mnemonic, first, second));
}

void Assembler::emitLabel(std::string_view name) {
  State& state = *state_;
  if (!state.error.empty()) return;
  if (!state.typedLabel(name)) state.assembleText(std::string(name) + ":");
}

void Assembler::emitSection(SectionSwitch section) {
  if (!state_->error.empty()) return;
  // Whatever isn't kCode selects .data; the uninitialised section is reached only through a .DATA?
  // line.
  state_->section = section == SectionSwitch::kCode ? Section::kCode : Section::kData;
}

void Assembler::emitInvoke(std::string_view procedure, std::span<const Arg> arguments) {
  State& state = *state_;
  if (!state.error.empty()) return;
  if (!state.typedInvoke(procedure, arguments)) {
    state.assembleText(invokeLine(procedure, arguments));
  }
}

void Assembler::emitData(std::string_view name, std::string_view kind,
                         std::string_view initialisers) {
  State& state = *state_;
  if (!state.error.empty()) return;
  if (!state.typedData(name, kind, initialisers)) LineSink::emitData(name, kind, initialisers);
}

void Assembler::emitIf(Arg condition, bool negated) {
  State& state = *state_;
  if (!state.error.empty()) return;
  if (!state.typedIf(condition, negated)) state.assembleText(ifLine(condition, negated));
}

void Assembler::emitElse() {
  State& state = *state_;
  // In .CODE the directive is called directly, so its message is joined here with the name that
  // the line would have had.
  if (state.error.empty() && state.section == Section::kCode) {
    if (const std::string_view message = state.structuredElse(); !message.empty()) {
      state.error = ".ELSE" + std::string(message);
    }
    return;
  }
  LineSink::emitElse();
}

void Assembler::emitEndIf() {
  State& state = *state_;
  if (state.error.empty() && state.section == Section::kCode) {
    if (const std::string_view message = state.structuredEndIf(); !message.empty()) {
      state.error = ".ENDIF" + std::string(message);
    }
    return;
  }
  LineSink::emitEndIf();
}

void Assembler::reserveFor(std::size_t sourceBytes) {
  state_->module.reserveFor(sourceBytes);
}

bool Assembler::failed() const {
  return !state_->error.empty();
}

const std::string& Assembler::errorText() const {
  return state_->error;
}

// On success the module is emptied, so the bytes and symbols must be read before this call.
bool Assembler::writeObject(const std::string& path) {
  if (failed()) return false;
  // Resolved before the file is opened, so that an undefined symbol leaves an existing file
  // untouched. The name is recorded as an error, and failed() is true from then on.
  if (const auto missing = state_->module.resolve()) {
    state_->error = *missing + std::string(messages::kUndefinedSymbol);
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  writeObjectFile(state_->module, file);
  // Closed before the test, because a write error may show only when the buffer is flushed.
  file.close();
  if (!file) {
    // Removes an incomplete file. Unlike an undefined symbol this sets no error text, so the
    // caller has to go by the return value.
    std::remove(path.c_str());
    return false;
  }
  state_->reset();
  return true;
}

bool Assembler::knowsExternal(std::string_view name) const {
  return state_->module.knowsExternal(name);
}

void Assembler::addExternalName(std::string_view decorated) {
  state_->module.addExternal(decorated);
}

void Assembler::createSymbol(std::string_view name, uint32_t value, int16_t section, uint16_t type,
                             uint8_t storageClass) {
  // The first symbol of a name wins; later calls for it change nothing.
  if (state_->module.findSymbol(name)) return;
  ObjectModule& module = state_->module;
  module.addSymbol({module.intern(name), value, section, type, storageClass}, true);
}

void Assembler::appendDirective(std::string_view text) {
  state_->module.directive += text;
}

const std::vector<std::string>& Assembler::libraries() const {
  return state_->module.libraries;
}

void Assembler::setCodeAddressMode(bool on) {
  state_->encoder.setCodeAddressMode(on);
}

void Assembler::setCdeclLookup(bool on) {
  state_->module.setCdeclLookup(on);
}

void Assembler::beginUserType(std::string_view name) {
  state_->data.beginUserType(name);
}

void Assembler::endUserType() {
  state_->data.endUserType();
}

void Assembler::setInstanceListener(InstanceListener listener) {
  state_->data.setInstanceListener(std::move(listener));
}

std::optional<uint32_t> Assembler::symbolValue(std::string_view name) const {
  // Looks in the symbol table, whereas labelValue looks among the labels.
  const auto index = state_->module.findSymbol(name);
  if (!index) return std::nullopt;
  return state_->module.symbols()[*index].value;
}

std::optional<uint32_t> Assembler::labelValue(std::string_view name) const {
  const auto label = state_->module.findLabel(name);
  if (!label) return std::nullopt;
  return label->value;
}

// Refers to the live section, which grows with each emitted line and is emptied by writeObject.
const std::vector<uint8_t>& Assembler::text() const {
  return state_->module.text;
}

const std::vector<uint8_t>& Assembler::data() const {
  return state_->module.data;
}

const std::vector<CoffSymbol>& Assembler::symbols() const {
  return state_->module.symbols();
}

std::string_view Assembler::symbolName(const CoffSymbol& symbol) const {
  return state_->module.nameText(symbol.name);
}

// Returns a copy gathered from the module, which later lines don't change.
std::vector<Relocation> Assembler::relocations() const {
  std::vector<Relocation> relocations;
  state_->module.relocations.forEach(
      [&](const Relocation& relocation) { relocations.push_back(relocation); });
  return relocations;
}

}  // namespace tarn::assembler
