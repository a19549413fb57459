#include "assembler.h"
#include "object_backend.h"

namespace tarn::driver {
namespace {

class AssemblerBackend : public ObjectBackend {
 public:
  void emit(std::string_view text) override { assembler_.emit(text); }
  bool failed() const override { return assembler_.failed(); }
  std::string errorText() const override { return assembler_.errorText(); }
  void writeObject(const std::string& path) override { assembler_.writeObject(path); }
  std::optional<std::uint32_t> coffSymbolValue(std::string_view name) const override {
    return assembler_.symbolValue(name);
  }
  std::optional<std::uint32_t> labelValue(std::string_view name) const override {
    return assembler_.labelValue(name);
  }
  assembler::Assembler* assembler() override { return &assembler_; }

 private:
  assembler::Assembler assembler_;
};

}  // namespace

std::unique_ptr<ObjectBackend> makeAssemblerBackend() {
  return std::make_unique<AssemblerBackend>();
}

}  // namespace tarn::driver
