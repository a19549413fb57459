// The compiler's own assembler: takes the generated assembly text line by line,
// encodes every line at once into the sections of one i386 COFF object module and
// writes that module when the compile ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "line_sink.h"

namespace tarn::assembler {

// What the assembler asks of the compiler's symbol table: the declared size of a
// variable named as an operand, which picks 8-bit, 16-bit and FPU memory forms.
class SymbolTableView {
 public:
  virtual ~SymbolTableView() = default;
  // The size field of the named symbol's record; nullopt when the name is not declared
  // (the operand then counts as 4 bytes).
  virtual std::optional<int> declaredSize(std::string_view name) const = 0;
};

// COFF section numbers, symbol types and storage classes of the object module.
enum : int16_t { kSectionUndefined = 0, kSectionText = 1, kSectionData = 2 };
enum : uint16_t { kTypeNone = 0, kTypeFunction = 0x20 };
enum : uint8_t { kClassExternal = 2, kClassStatic = 3 };
// Relocation types: absolute 32-bit address, 32-bit relative.
enum : uint16_t { kRelocDir32 = 6, kRelocRel32 = 20 };

// A symbol record of the object module (16 bytes). Its name is an id of the module's
// name pool: the text is looked up only where it is written (symbolName).
struct CoffSymbol {
  uint32_t name = 0;
  uint32_t value = 0;
  int16_t section = kSectionUndefined;
  uint16_t type = kTypeNone;
  uint8_t storageClass = kClassStatic;
};
static_assert(sizeof(CoffSymbol) == 16);

// Eight bytes: a program has about two relocations per source line. The symbol index
// has 27 bits; a module never holds more symbols (kMaxSymbols).
constexpr uint32_t kMaxSymbols = 1u << 27;
struct Relocation {
  uint32_t offset;            // of the 4-byte field in .text
  uint32_t symbolIndex : 27;  // position in symbols()
  uint32_t type : 5;          // kRelocDir32 or kRelocRel32
};
static_assert(sizeof(Relocation) == 8);

class Assembler : public LineSink {
 public:
  // Loads the external names, the runtime globals and the instruction tables. `symbols`
  // (may be null: no name is declared) must outlive the assembler.
  explicit Assembler(const SymbolTableView* symbols = nullptr);
  ~Assembler() override;
  Assembler(const Assembler&) = delete;
  Assembler& operator=(const Assembler&) = delete;

  // Assembles every line of `text` (lines separated by CR LF or LF). After the first
  // error the rest of the input is ignored.
  void emit(std::string_view text) override;
  // The typed lines: in .CODE encoded straight away (the mnemonics by id, the operands
  // as classified by the caller), elsewhere, and wherever the line would report an
  // error, read as their text.
  void emitBytes(std::span<const uint8_t> bytes) override;
  void emitWord(uint16_t value) override;
  void emitInstruction(std::string_view mnemonic, std::string_view first,
                       std::string_view second) override;
  void emitOp(Mnemonic mnemonic, Arg first = {}, Arg second = {}) override;
  void emitLabel(std::string_view name) override;
  void emitSection(SectionSwitch section) override;
  void emitInvoke(std::string_view procedure, std::span<const Arg> arguments) override;
  void emitData(std::string_view name, std::string_view kind,
                std::string_view initialisers) override;
  void emitIf(Arg condition, bool negated = false) override;
  void emitElse() override;
  void emitEndIf() override;
  bool failed() const;
  // Sizes the sections and reference lists for a source of `sourceBytes` bytes, so
  // that they are allocated once instead of growing step by step.
  void reserveFor(std::size_t sourceBytes);
  // The trimmed offending line followed by the message, for example
  // "mov [esp],eax ;bad operand". The driver reports it with exit code 3.
  const std::string& errorText() const;

  // Resolves the pending references and writes the COFF object to `path`; then every
  // section, symbol and list starts empty again. Returns false (and writes nothing)
  // after an assembly error, when a referenced label or data item was never defined
  // (errorText() names it), or when the file cannot be written.
  bool writeObject(const std::string& path);

  // --- What the compiler's other rooms feed in ----------------------------------

  // True when the external name list holds "_" + name + "@..." (or "_" + name).
  bool knowsExternal(std::string_view name) const;
  // Adds a decorated name ("_name@8") to the external name list (DECLARE).
  void addExternalName(std::string_view decorated);
  // Creates a COFF symbol directly (the _twStart entry symbol, DECLARE's externals).
  // Does nothing when a symbol of that name exists already.
  void createSymbol(std::string_view name, uint32_t value, int16_t section, uint16_t type,
                    uint8_t storageClass);
  // Appends linker directive text to .drectve ("-entry:twStart "); the object writer
  // ends it with one 0 byte that SizeOfRawData does not count.
  void appendDirective(std::string_view text);
  // The names given by INCLUDELIB, in order (for link.cmd).
  const std::vector<std::string>& libraries() const;

  // While set, absolute references create code-section symbols (the address of a code
  // label is being taken: CODEPTR, CALLBACK).
  void setCodeAddressMode(bool on);
  // While set (a CDECL declaration is processed), external names are looked up
  // undecorated ("_" + name) instead of "_" + name + "@".
  void setCdeclLookup(bool on);

  // User types. Between beginUserType and endUserType the member data lines the front
  // end emits (".DATA", "T.member kind value", ".CODE") build the type's template
  // instead of program data; a member of a nested user type is emitted as the data
  // line "T.member NESTED <>". endUserType registers the template under `name` (case
  // does not matter) with every data item and member label of the block as a member
  // (the part after "T."). A later data line "v T <>" copies the template, defines the
  // member labels v.member at their offsets and reports the instance to the listener,
  // so the front end can copy the type's member symbols to the instance.
  void beginUserType(std::string_view name);
  void endUserType();
  using InstanceListener = std::function<void(std::string_view instance, std::string_view type)>;
  void setInstanceListener(InstanceListener listener);

  // --- Look-ups for the symbol listing -----------------------------------------

  std::optional<uint32_t> symbolValue(std::string_view name) const;
  std::optional<uint32_t> labelValue(std::string_view name) const;

  // --- Read-only views (tests) ---------------------------------------------------

  const std::vector<uint8_t>& text() const;
  const std::vector<uint8_t>& data() const;
  const std::vector<CoffSymbol>& symbols() const;
  std::string_view symbolName(const CoffSymbol& symbol) const;
  std::vector<Relocation> relocations() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tarn::assembler
