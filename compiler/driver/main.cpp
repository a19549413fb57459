// tarn: the Tarnwick BASIC compiler. Until the driver lands this prints the banner
// line and exits with code 0, as a run without a source file does.
#include <cstdio>

#include "tables.h"

int main() {
  std::printf("%.*s  BASIC compiler for 32-bit Windows\n",
              static_cast<int>(tarn::tables::banner.size()), tarn::tables::banner.data());
  return 0;
}
