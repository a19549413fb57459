// Fuzz target: any listing ends in a .sav or an error, never a crash or a hang, and
// every .sav the optimizer writes reads back as a listing.
#include <cstdlib>
#include <string>
#include <string_view>

#include "optimizer.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view listing(reinterpret_cast<const char*>(data), size);
  // Half the library functions exist, so both ways through the declarations are taken.
  const tarn::optim::ExportCheck exports = [](const std::string& library,
                                              const std::string& function) {
    return (library.size() + function.size()) % 2 == 0;
  };
  const auto result = tarn::optim::optimizeListing(listing, exports);
  if (const auto* sav = std::get_if<std::string>(&result)) {
    if (std::holds_alternative<tarn::optim::ListingError>(tarn::optim::readListing(*sav))) {
      std::abort();
    }
  }
  return 0;
}
