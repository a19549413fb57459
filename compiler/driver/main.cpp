// tarn: the Tarnwick BASIC compiler.
#include <iostream>
#include <string>
#include <vector>

#include "compiler.h"
#include "messages.h"
#include "platform.h"

int main(int argc, char** argv) {
  tarn::platform::tuneAllocator();
  try {
    // The compiler and its tables are left to the operating system at exit: freeing them
    // record by record would cost more than a small compile.
    auto* compiler = new tarn::driver::Compiler(std::cout, tarn::driver::standardParts());
    return compiler->run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const tarn::InternalFault& fault) {
    std::cout << tarn::messages::internalFault(fault.what()) << std::endl;
    return static_cast<int>(tarn::ExitCode::InternalFault);
  } catch (...) {
    // Nothing may escape as a crash; this is the last line of defence.
    std::cout << tarn::messages::kFatalException << std::endl;
    return static_cast<int>(tarn::ExitCode::Fatal);
  }
}
