/*
 * Adapts the compiler's own assembler to the ObjectBackend interface, so that the driver can use
 * it without knowing the concrete type. The emit calls are passed on unchanged to one Assembler
 * held by value, and errors, symbol values and the object file come from that same object. What
 * the adapter adds is a view of the symbol table, through which the assembler can ask for the size
 * of a declared name.
 */
#include "assembler.h"
#include "frontend.h"
#include "object_backend.h"

namespace tarn::driver {
namespace {

// The size field of a declared name's record, for the operand size of memory operands.
class DeclaredSizes : public assembler::SymbolTableView {
 public:
  explicit DeclaredSizes(const frontend::SymbolLookup* symbols) : symbols_(symbols) {}
  std::optional<int> declaredSize(std::string_view name) const override {
    // Without a symbol table no name has a known size. The table is searched anew on each call, so
    // names declared later in the compile are found too.
    if (symbols_ == nullptr) return std::nullopt;
    const auto record = symbols_->find(name);
    if (!record) return std::nullopt;
    return static_cast<int>(record->size);
  }

 private:
  // Not owned: the table must outlive the backend.
  const frontend::SymbolLookup* symbols_;
};

class AssemblerBackend : public ObjectBackend {
 public:
  explicit AssemblerBackend(const frontend::SymbolLookup* symbols)
      : sizes_(symbols), assembler_(&sizes_) {}
  void emit(std::string_view text) override { assembler_.emit(text); }
  void emitBytes(std::span<const uint8_t> bytes) override { assembler_.emitBytes(bytes); }
  void emitWord(uint16_t value) override { assembler_.emitWord(value); }
  void emitInstruction(std::string_view mnemonic, std::string_view first,
                       std::string_view second) override {
    assembler_.emitInstruction(mnemonic, first, second);
  }
  void emitOp(assembler::Mnemonic mnemonic, assembler::Arg first, assembler::Arg second) override {
    assembler_.emitOp(mnemonic, first, second);
  }
  void emitLabel(std::string_view name) override { assembler_.emitLabel(name); }
  void emitSection(assembler::SectionSwitch section) override { assembler_.emitSection(section); }
  void emitInvoke(std::string_view procedure, std::span<const assembler::Arg> arguments) override {
    assembler_.emitInvoke(procedure, arguments);
  }
  void emitData(std::string_view name, std::string_view kind,
                std::string_view initialisers) override {
    assembler_.emitData(name, kind, initialisers);
  }
  void emitIf(assembler::Arg condition, bool negated) override {
    assembler_.emitIf(condition, negated);
  }
  void emitElse() override { assembler_.emitElse(); }
  void emitEndIf() override { assembler_.emitEndIf(); }
  bool failed() const override { return assembler_.failed(); }
  std::string errorText() const override { return assembler_.errorText(); }
  void writeObject(const std::string& path) override { assembler_.writeObject(path); }
  std::optional<std::uint32_t> coffSymbolValue(std::string_view name) const override {
    return assembler_.symbolValue(name);
  }
  std::optional<std::uint32_t> labelValue(std::string_view name) const override {
    return assembler_.labelValue(name);
  }
  // CheckedSink takes this pointer to skip the forwarding calls above; it points into the backend
  // and is valid only while the backend lives.
  assembler::Assembler* assembler() override { return &assembler_; }

 private:
  // Must stay declared before assembler_, which is constructed with its address: members are built
  // in this order and destroyed in reverse.
  DeclaredSizes sizes_;
  assembler::Assembler assembler_;
};

}  // namespace

std::unique_ptr<ObjectBackend> makeAssemblerBackend(const frontend::SymbolLookup* symbols) {
  return std::make_unique<AssemblerBackend>(symbols);
}

}  // namespace tarn::driver
