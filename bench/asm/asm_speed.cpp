// Assembler speed: feeds generated-style assembly lines to the assembler one line per
// call, as the code generator does, and writes the object module. Prints the median
// of several runs.
//   asm_speed [--lines N] [--runs R] [--object PATH]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "assembler.h"
#include "tables.h"

namespace {

using Clock = std::chrono::steady_clock;

// One unit of code as the generators write it: declarations, integer and FPU
// arithmetic, string calls through INVOKE, a structured .IF, a procedure with its
// call and jump-over, base-register memory forms and byte lines.
void appendUnit(std::vector<std::string>& lines, int k) {
  // The unit number ends every variable and label name, so that units don't define the same name
  // twice: unit 0 has v0, d0, s0, S$p0 and E$p0.
  const std::string n = std::to_string(k);
  const std::string unit[] = {
      ".DATA",
      "v" + n + " dd 0",
      "d" + n + " QWORD 0",
      "s" + n + " RAM <>",
      ".CODE",
      "invoke bufinit,ADDR s" + n + ",59",
      "mov eax,v" + n,
      "mov v" + n + ",eax",
      "fild v" + n,
      "fld1",
      "fadd",
      "fistp v" + n,
      "fld d" + n,
      "fstp d" + n,
      "mov esi,s" + n + ".loc",
      "mov ecx,s" + n + ".len",
      "invoke bufassign,esi,ADDR s" + n + ",ecx",
      ".IF v" + n,
      "inc v" + n,
      ".ELSE",
      "dec v" + n,
      ".ENDIF",
      "call S$p" + n,
      "jmp E$p" + n,
      "S$p" + n + ":",
      "mov eax,[ebx+8]",
      "mov [edi+4],eax",
      "push [esi+4]",
      "db 137,67,20",
      "dw 905",
      "ret",
      "E$p" + n + ":",
  };
  lines.insert(lines.end(), std::begin(unit), std::end(unit));
}

// Returns exactly count lines: the runtime data first, then whole units until there are enough,
// then a cut. The spare 64 places hold the overshoot of the last unit, which is at most 31 lines.
std::vector<std::string> generate(size_t count) {
  std::vector<std::string> lines;
  lines.reserve(count + 64);
  for (std::string_view line : tarn::tables::linesOf(tarn::tables::runtimeData)) {
    lines.emplace_back(line);
  }
  for (int k = 0; lines.size() < count; ++k) appendUnit(lines, k);
  lines.resize(count);
  return lines;
}

double seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

// Takes a copy, so the caller's order survives the sort. An even number of values gives the upper
// of the middle two: of 4 runs, the third fastest. The list must not be empty.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  size_t count = 1000000;
  int runs = 5;
  std::string object = "asm_speed.obj";
  // Options come as name and value pairs; a last name without a value is not looked at.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--lines") == 0) count = std::strtoul(argv[i + 1], nullptr, 10);
    // At least one run, because the median and the minimum below need an element.
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--object") == 0) object = argv[i + 1];
  }
  const std::vector<std::string> lines = generate(count);
  std::vector<double> assembling, assemblingCpu, writing;
  size_t codeBytes = 0;
  for (int run = 0; run < runs; ++run) {
    // Each run gets a new assembler, so that it starts without labels and with an empty line
    // cache. It is built before the clocks start.
    tarn::assembler::Assembler assembler;
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    for (const std::string& line : lines) assembler.emit(line);
    const auto assembled = Clock::now();
    assemblingCpu.push_back(static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    // One check after the loop is enough, since emit ignores its input after the first error.
    if (assembler.failed()) {
      std::fprintf(stderr, "asm_speed: %s\n", assembler.errorText().c_str());
      return 1;
    }
    // Read before writeObject, which empties the module when it succeeds.
    codeBytes = assembler.text().size();
    if (!assembler.writeObject(object)) {
      std::fprintf(stderr, "asm_speed: cannot write %s\n", object.c_str());
      return 1;
    }
    assembling.push_back(seconds(assembled - start));
    writing.push_back(seconds(Clock::now() - assembled));
  }
  const double assembleTime = median(assembling);
  std::printf("lines                 %zu\n", count);
  std::printf("code bytes            %zu\n", codeBytes);
  std::printf("assemble (median of %d) %.3f s  (%.0f lines/s), CPU time %.3f s\n", runs,
              assembleTime, static_cast<double>(count) / assembleTime, median(assemblingCpu));
  std::printf("assemble (best run)   %.3f s\n",
              *std::min_element(assembling.begin(), assembling.end()));
  std::printf("write object          %.3f s\n", median(writing));
  // The sum of two medians, which need not be the time of one actual run.
  std::printf("total                 %.3f s\n", assembleTime + median(writing));
  return 0;
}
