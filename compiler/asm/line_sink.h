// The one seam between code generation and the assembler.
#pragma once

#include <string_view>

namespace tarn::assembler {

// Receives the generated assembly text as it is produced. `text` is one line, or
// several lines separated by CR LF or LF (the .DATA template is handed over whole).
// The real sink is the Assembler; tests plug in a recording sink.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void emit(std::string_view text) = 0;
};

}  // namespace tarn::assembler
