// tarn: the Tarnwick BASIC compiler. Until the driver lands this prints the banner
// line and exits with code 0, as a run without a source file does.
#include <cstdio>

int main() {
  std::puts("Tarnwick(tm) 7.2.1  BASIC compiler for 32-bit Windows");
  return 0;
}
