// The string functions: each leaves its text in esi/ecx, most of them in a temporary
// of the runtime's ring.
//
// Argument order on the stack: the runtime routines are stdcall, so the argument
// pushed last is the routine's first parameter. LEFT$(text, n) pushes the text (length,
// then address) and then n, which hLEFT$ (count, text, length) receives in that order.
//
// Decisions:
// - Functions that let Windows fill a text (CURDIR$, WINDIR$, ENVIRON$, DATE$, TIME$)
//   write it into buf2 and return a copy of it in a temporary, so that two of them in
//   one expression (INSTR(CURDIR$, ENVIRON$("HOME")), a comparison) do not share buf2.
// - ENVIRON$ prepares buf2 before its argument: the name's length in ecx must reach
//   hENVIR$, which reads names of any length and grows buf2 for long values.
// - DATE$ and TIME$ are the system's short date and time of the user's locale.
// - CHR$ returns its character in a temporary rather than in the single slot twN0, so
//   that two characters can be used together (REPLACESUBSTR$(a$, CHR$(9), CHR$(32))).
// - DIR$(pattern) without a mask lists every match; the pattern is kept on the stack
//   while the mask is computed, so any expression may compute the mask.
#include <string>

#include "builtins_table.h"

namespace tarn::codegen::builtins {
namespace {

constexpr DataItem kFileRecord{"twFILEREC", "db 318 dup(0)", 318};

// buf2 emptied for a text of `size` bytes that Windows writes.
std::vector<std::string> prepareBuf2(int size) {
  const std::string bytes = std::to_string(size);
  return {"invoke bufinit,ADDR buf2," + bytes, "invoke hMEMSET,buf2.loc," + bytes + ",0"};
}

// DATE$ and TIME$: the system's formatter of `what` ("Date" or "Time") fills buf2.
std::vector<Step> formatted(const std::string& what) {
  std::vector<std::string> lines = prepareBuf2(59);
  lines.push_back("invoke Get" + what + "FormatA,400h,0,0,0,buf2.loc,59");
  return {emit(lines), entry(Template::Buffer2Text)};
}

// DIR$ (pattern [, mask]) starts a listing; DIR$ alone gives the next match.
void directoryEntry(Call& call) {
  if (!call.hasArgumentList()) {
    call.emit("xor esi,esi");
    return;
  }
  call.expressions.compileString();
  call.emit(code::kPushEsi);
  if (call.moreArguments()) {
    call.expressions.compileInteger();
  } else {
    call.emit(code::kXorEaxEax);
  }
  call.emit("pop esi");
}

}  // namespace

const std::vector<Builtin>& stringFunctions() {
  static const std::vector<Builtin> table{
      {"HEX$", Result::Text, {numberWide({"call hHEX$"})}},
      {"BIN$", Result::Text, {numberWide({"call hBIN$"})}},
      {"COMMAND$", Result::Text, {numberWide({"call hCOMMAND"})}},
      {"CHR$",
       Result::Text,
       {integer({"mov twN0,eax", "lea esi,twN0", "mov ecx,1", "invoke hLEFT$,ecx,esi,ecx"})}},
      {"COMMA", Result::Text, {emit({"lea esi,twComma", "mov ecx,1"})}},
      {"QUOTE", Result::Text, {emit({"lea esi,twQuote", "mov ecx,1"})}},
      {"SPACE", Result::Text, {emit({"lea esi,twSpace", "mov ecx,1"})}},
      {"TAB", Result::Text, {emit({"lea esi,twTab", "mov ecx,1"})}},
      {"CRLF", Result::Text, {emit({"lea esi,twCrLf", "mov ecx,2"})}},
      {"NULL", Result::Text, {emit({"lea esi,twNull", "xor ecx,ecx"})}},
      {"COMMANDLINE$",
       Result::Text,
       {emit({"call GetCommandLineA", "mov esi,eax", "call hLEN", code::kMovEcxEax})}},
      {"CURDIR$",
       Result::Text,
       {emit(prepareBuf2(255)), entry(Template::CurrentDirectory), entry(Template::Buffer2Text)}},
      {"WINDIR$",
       Result::Text,
       {emit(prepareBuf2(255)), entry(Template::WindowsDirectory), entry(Template::Buffer2Text)}},
      {"ENVIRON$",
       Result::Text,
       {emit(prepareBuf2(255)), text(), entry(Template::EnvironmentValue),
        entry(Template::Buffer2Text)}},
      {"DATE$", Result::Text, formatted("Date")},
      {"TIME$", Result::Text, formatted("Time")},
      {"DELETE$",
       Result::Text,
       {pushedText(), integer({code::kPushEax}), integer({code::kPushEax, "call hDELETE$"})}},
      {"DIR$", Result::Text, {dataItem(kFileRecord), special(directoryEntry, {"call hDIR$"})}},
      {"FIELD$",
       Result::Text,
       {pushedText(), pushedText(), integer({code::kPushEax, "call hFIELD$"})}},
      {"INSERT$",
       Result::Text,
       {pushedText(), pushedText(), integer({code::kPushEax, "call hINSERT$"})}},
      {"REPLACE$",
       Result::Text,
       {pushedText(), pushedText(), integer({code::kPushEax, "call hREPLACE"})}},
      {"GET$", Result::Text, {integer(), entry(Template::ReadKey)}},
      {"INKEY$", Result::Text, {emit({"call hINKEY$"})}},
      {"INPUT$", Result::Text, {integer(), entry(Template::ConsoleInput)}},
      {"UCASE$", Result::Text, {text({"call hUCASE$"})}},
      {"LCASE$", Result::Text, {text({"call hLCASE$"})}},
      {"RTRIM$", Result::Text, {text({"call hRTRIM$"})}},
      {"LTRIM$", Result::Text, {text({"call hLTRIM$"})}},
      {"REVERSE$", Result::Text, {text({"call hREVERSE"})}},
      {"WIDE$", Result::Text, {text({"call hWIDE$"})}},
      {"ANSI$", Result::Text, {text({"call hANSI$"})}},
      {"TRIM$", Result::Text, {text({"call hLTRIM$", "call hRTRIM$"})}},
      {"LEFT$", Result::Text, {pushedText(), integer({code::kPushEax, "call hLEFT$"})}},
      {"RIGHT$", Result::Text, {pushedText(), integer({code::kPushEax, "call hRIGHT$"})}},
      // hMID$ takes the 0-based start; without a length the whole length is the count.
      {"MID$",
       Result::Text,
       {text({"mov tw5,ecx", code::kPushEcxEsi}), integer({"dec eax", code::kPushEax}),
        optionalInteger({code::kPushEax}, {"push tw5"}), emit({"call hMID$"})}},
      {"PATH$", Result::Text, {emit({"call hPATH"})}},
      {"REPLACESUBSTR$",
       Result::Text,
       {pushedText(), pushedText(), pushedText(), emit({"call hREPLACESUBSTR"})}},
      {"STR$", Result::Text, {numberText()}},
      // The first character of the text is repeated.
      {"STRING$",
       Result::Text,
       {integer({code::kPushEax}), text({code::kPushEsi, "call hSTRING$"})}},
      {"SPACE$",
       Result::Text,
       {integer({code::kPushEax, "lea esi,twSpace", code::kPushEsi, "call hSTRING$"})}},
      {"VARIANTREF$", Result::Text, {integer({"mov ebx,eax", "call hVAR1"})}},
      // The zero-terminated text at an address.
      {"VARPTR$", Result::Text, {integer({"mov esi,eax", "call hLEN", code::kMovEcxEax})}},
      {"BYREF$", Result::Text, {integer({"mov esi,eax", "call hLEN", code::kMovEcxEax})}},
  };
  return table;
}

}  // namespace tarn::codegen::builtins
