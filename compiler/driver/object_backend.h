// What the driver needs from the assembler: a line sink that may reject a line, the
// object module, and the symbol values for the listing. One backend serves one
// generating pass.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "line_sink.h"

namespace tarn::assembler {
class Assembler;
}

namespace tarn::frontend {
class SymbolLookup;
}

namespace tarn::driver {

class ObjectBackend : public assembler::LineSink {
 public:
  // True once a line was rejected; errorText() is then the line and the message.
  virtual bool failed() const = 0;
  virtual std::string errorText() const = 0;
  // Resolves and writes the COFF object module.
  virtual void writeObject(const std::string& path) = 0;
  // The value of a COFF symbol of the object module, and of a code label.
  virtual std::optional<std::uint32_t> coffSymbolValue(std::string_view name) const = 0;
  virtual std::optional<std::uint32_t> labelValue(std::string_view name) const = 0;
  // The assembler behind the backend, when it is the compiler's own.
  virtual assembler::Assembler* assembler() { return nullptr; }
};

using BackendFactory = std::function<std::unique_ptr<ObjectBackend>()>;

// The compiler's own assembler; `symbols` (may be null) gives the operand size of a
// declared name.
std::unique_ptr<ObjectBackend> makeAssemblerBackend(
    const frontend::SymbolLookup* symbols = nullptr);

}  // namespace tarn::driver
