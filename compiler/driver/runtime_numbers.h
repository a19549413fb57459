// The runtime's random generator and real-number text conversion, computed in the
// compiler exactly as the runtime library computes them in compiled programs. The
// compiler uses them for the window-class number, the one-in-five warning and the
// seconds of the statistics.
#pragma once

#include <cstdint>
#include <string>

namespace tarn::driver {

// The minimal-standard generator of Park and Miller by Schrage's method, without the
// final correction step (the runtime's hRND and hRNDSEED).
class RuntimeRandom {
 public:
  void seed(std::uint32_t seed) { state_ = seed; }
  // An integer from 0 to n inclusive (n > 0).
  std::uint32_t next(std::uint32_t n);

 private:
  void step();
  std::uint32_t state_ = 12345678;
};

// The runtime's text of a real number (mFPU2STR): 15 significant digits in fixed form,
// or the exponent form 1.000000000000000E+0020 above 10^16; "0" for zero, "ERROR" for
// a value that is not a number. Positive numbers have no sign character.
std::string realToText(long double value);

}  // namespace tarn::driver
