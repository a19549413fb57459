#include "object_backend.h"

namespace tarn::driver {
namespace {

// Placeholder until the assembler room provides its Assembler.
class NoAssembler : public ObjectBackend {
 public:
  void emit(std::string_view) override {}
  bool failed() const override { return false; }
  std::string errorText() const override { return {}; }
  void writeObject(const std::string&) override {}
  std::optional<std::uint32_t> coffSymbolValue(std::string_view) const override { return {}; }
  std::optional<std::uint32_t> labelValue(std::string_view) const override { return {}; }
};

}  // namespace

std::unique_ptr<ObjectBackend> makeAssemblerBackend() {
  return std::make_unique<NoAssembler>();
}

}  // namespace tarn::driver
