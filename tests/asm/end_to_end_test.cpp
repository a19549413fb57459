// A program written as assembly text, assembled by our assembler, linked by the home
// directory's linker with TarnRT11.lib and run under Wine.
#include <gtest/gtest.h>

#include "assembly.h"
#include "tables.h"

namespace tarn::assembler::testing {
namespace {

// The program skeleton: class and application strings, the runtime's data template,
// the entry routine twStart, then twMain, which uses the runtime's console output,
// a structured .IF and a loop, and returns the exit code.
constexpr std::string_view kPrologue =
    ".DATA\n"
    "twClass db \"Tarnwick7\",0\n"
    "twApp db \"e2e\",0\n"
    ".CODE\n"
    "ALIGN\n";

constexpr std::string_view kEntry =
    "invoke GetModuleHandleA,0\n"
    "mov twInst,eax\n"
    "finit\n"
    "call hSTDIO\n"
    "call twMain\n"
    "invoke ExitProcess,eax\n"
    "twMain:\n";

constexpr std::string_view kMain =
    ".DATA\n"
    "greeting db \"assembled; linked\",0\n"
    "counter dd 0\n"
    ".CODE\n"
    "lea esi,greeting\n"
    "call hLEN\n"
    "mov ecx,eax\n"
    "call printtext\n"
    "call printcrlf\n"
    "mov counter,3\n"
    "loop:\n"
    "dec counter\n"
    "jnz loop\n"
    "mov eax,counter\n"
    ".IF !eax\n"
    "mov eax,41\n"
    ".ELSE\n"
    "mov eax,99\n"
    ".ENDIF\n"
    "inc eax\n"
    "ret\n";

TEST(EndToEnd, ProgramLinksWithTheRuntimeAndRunsUnderWine) {
  ScratchDirectory dir;
  Assembler assembler;
  assembler.emit(kPrologue);
  assembler.emit(tables::runtimeData);
  assembler.appendDirective("-entry:twStart ");
  assembler.createSymbol("_twStart", 0, kSectionText, kTypeFunction, kClassExternal);
  assembler.emit(kEntry);
  assembler.emit(kMain);
  ASSERT_FALSE(assembler.failed()) << assembler.errorText();
  ASSERT_TRUE(assembler.writeObject(dir.file("e2e.obj")));

  writeFile(dir.file("link.cmd"), "e2e.obj\r\n" + std::string(TARN_DIST) + "/TarnRT11.lib\r\n");
  const auto linked = run("cd " + dir.path().string() +
                          " && " TARN_DIST "/tarnlink -subsystem:CONSOLE @link.cmd 2>&1");
  ASSERT_EQ(linked.status, 0) << linked.output;
  EXPECT_EQ(linked.output, "") << "the linker warned";

  const auto ran =
      run("cd " + dir.path().string() + " && " TARN_WINE_RUN " --timeout 60 ./e2e.exe");
  EXPECT_EQ(ran.status, 42);
  EXPECT_EQ(ran.output, "assembled; linked\r\n");
}

}  // namespace
}  // namespace tarn::assembler::testing
