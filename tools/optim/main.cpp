// tarnoptim base: reads base.tmp, writes base.sav. The compiler runs it from its home
// directory, whose import libraries (lib/) tell which library functions certainly exist.
#include <iostream>
#include <string>

#include "optimizer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cout << "usage: tarnoptim base (reads base.tmp, writes base.sav)\n";
    return 1;
  }
  const std::string self = argv[0];
  const std::size_t separator = self.find_last_of("/\\");
  const std::string home = separator == std::string::npos ? "" : self.substr(0, separator + 1);
  return tarn::optim::runOptimizer(argv[1], home, std::cout);
}
