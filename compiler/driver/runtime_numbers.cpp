#include "runtime_numbers.h"

#include <cmath>

namespace tarn::driver {

void RuntimeRandom::step() {
  const std::uint32_t q = state_ / 127773u;
  const std::uint32_t r = state_ % 127773u;
  state_ = 16807u * r - 2836u * q;  // modulo 2^32; a negative result stays as it is
}

std::uint32_t RuntimeRandom::next(std::uint32_t n) {
  step();
  const std::uint32_t range = n + 1;
  return range == 0 ? state_ : state_ % range;
}

namespace {

// The decimal digits of n, left-padded with zeros to at least `width` digits.
std::string digitsOf(unsigned long long n, std::size_t width) {
  std::string digits = std::to_string(n);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

std::string fourDigitExponent(long exponent) {
  std::string text = std::to_string(exponent);
  return std::string(text.size() < 4 ? 4 - text.size() : 0, '0') + text;
}

}  // namespace

std::string realToText(long double value) {
  if (std::isnan(value)) return "ERROR";
  if (value == 0) return "0";
  const std::string sign = value < 0 ? "-" : "";
  const long double magnitude = std::fabs(value);
  const long double logarithm = std::log10(magnitude);
  long exponent = static_cast<long>(std::trunc(logarithm));
  if (logarithm < 0) --exponent;

  const bool exponentForm = exponent > 15;
  const long decimals = (exponent >= 0 && !exponentForm) ? 15 - exponent : 15;
  const long scale = exponentForm ? 15 - exponent : decimals;
  const long double scaled = std::nearbyint(magnitude * std::pow(10.0L, scale));
  if (!std::isfinite(scaled) || scaled >= 1e18L) return "ERROR";

  // The packed digits: one integer digit more than expected means rounding carried
  // into a new leading digit (9.99... became 10.0...).
  const std::size_t integerDigits = exponent >= 0 ? static_cast<std::size_t>(exponent) + 1 : 1;
  std::string digits = digitsOf(static_cast<unsigned long long>(scaled),
                                exponentForm ? 16 : integerDigits + decimals);
  if (exponentForm) {
    if (digits.size() > 16) ++exponent;
    return sign + digits.substr(0, 1) + "." + digits.substr(1, 15) + "E+" +
           fourDigitExponent(exponent);
  }
  const std::size_t split = digits.size() - static_cast<std::size_t>(decimals);
  return sign + digits.substr(0, split) + (decimals > 0 ? "." + digits.substr(split) : "");
}

}  // namespace tarn::driver
