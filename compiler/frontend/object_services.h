// What the declarations and the program skeleton ask of the object module beyond the
// assembly lines: linker directives, COFF symbols made directly, external names and
// the templates of user types. The assembler provides them; tests record them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assembler.h"

namespace tarn::frontend {

// A COFF symbol the front end makes directly (the entry point, DECLARE's externals).
struct DirectSymbol {
  std::string name;
  uint32_t value = 0;
  int16_t section = assembler::kSectionUndefined;
  uint16_t type = assembler::kTypeNone;
  uint8_t storageClass = assembler::kClassStatic;
};

class ObjectServices {
 public:
  virtual ~ObjectServices() = default;
  // Appends linker directive text to the .drectve section.
  virtual void appendDirective(std::string_view text) = 0;
  virtual void createSymbol(const DirectSymbol& symbol) = 0;
  // True when the assembler's external name list holds the name (decorated or not).
  virtual bool knowsExternal(std::string_view name) const = 0;
  virtual void addExternalName(std::string_view decorated) = 0;
  // The member data lines emitted between the two calls form the template of `name`.
  virtual void beginUserType(std::string_view name) = 0;
  virtual void endUserType() = 0;
  // The operands of the INCLUDELIB lines assembled so far, in order.
  virtual std::vector<std::string> libraries() const = 0;
};

// The services of the compiler's own assembler.
class AssemblerServices final : public ObjectServices {
 public:
  explicit AssemblerServices(assembler::Assembler& assembler) : assembler_(assembler) {}

  void appendDirective(std::string_view text) override { assembler_.appendDirective(text); }
  void createSymbol(const DirectSymbol& symbol) override {
    assembler_.createSymbol(symbol.name, symbol.value, symbol.section, symbol.type,
                            symbol.storageClass);
  }
  bool knowsExternal(std::string_view name) const override {
    return assembler_.knowsExternal(name);
  }
  void addExternalName(std::string_view decorated) override {
    assembler_.addExternalName(decorated);
  }
  void beginUserType(std::string_view name) override { assembler_.beginUserType(name); }
  void endUserType() override { assembler_.endUserType(); }
  std::vector<std::string> libraries() const override { return assembler_.libraries(); }

 private:
  assembler::Assembler& assembler_;
};

}  // namespace tarn::frontend
