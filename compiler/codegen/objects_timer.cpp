// TIMER objects (32 bytes): the properties of the command table's timer word list at 4
// x their position (ENABLED 0, INTERVAL 4, REPEATED 8, RESOLUTION 12, TAG 16, USER 20,
// ONTIMER 24), the callback stub's address at 28.
//
// ENABLED = v stores v and starts the timer (tSTART: a multimedia timer of INTERVAL
// milliseconds, periodic when REPEATED is not 0) or stops it (tSTOP); the identifier
// the start returns lands at 16. ONTIMER = handler stores the handler's address at 24
// and builds the stub "CB" + handler that the runtime calls with the timer callback's
// five arguments: it drops them and jumps to the handler, a SUB without parameters
// that runs on the timer's thread.
#include "assembler.h"
#include "codegen.h"
#include "expressions_internal.h"
#include "frontend.h"
#include "messages.h"
#include "objects_internal.h"

namespace tarn::codegen::objects {
namespace {

constexpr std::string_view kStartRoutine = "_tSTART@4";
constexpr std::string_view kStopRoutine = "_tSTOP@4";

constexpr int kEnabled = 0;
constexpr int kResolution = 12;
constexpr int kIdentifier = 16;
constexpr int kHandler = 24;
constexpr int kStub = 28;

const std::vector<std::string>& timerWords(const Member& m) {
  return m.x.program().commands.timerProperties();
}

int indexOf(const Member& m) {
  const std::vector<std::string>& words = timerWords(m);
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (words[k] == m.word) return static_cast<int>(k);
  }
  return -1;
}

// lea eax,label with the assembler told that a code address is taken.
void codeAddressInEax(Member& m, const std::string& label) {
  if (m.state.assembler != nullptr) m.state.assembler->setCodeAddressMode(true);
  m.emit("lea eax," + label);
  if (m.state.assembler != nullptr) m.state.assembler->setCodeAddressMode(false);
}

void enabled(Member& m) {
  m.objectInEbx();
  m.integer();
  m.reloadEbx();
  m.store32(kEnabled);
  m.emit(".IF eax");
  m.declareRoutine(kStartRoutine);
  m.invoke(Template::StartTimer);
  m.reloadEbx();
  m.store32(kIdentifier);
  m.emit(".ELSE");
  m.declareRoutine(kStopRoutine);
  m.invoke(Template::StopTimer);
  m.emit(".ENDIF");
}

// RESOLUTION = v: 0 keeps the resolution set before.
void resolution(Member& m) {
  m.objectInEbx();
  m.integer();
  m.reloadEbx();
  m.emit(".IF eax");
  m.store32(kResolution);
  m.emit(".ENDIF");
}

void onTimer(Member& m) {
  frontend::readToken(m.state);
  frontend::resolveTypeSuffix(m.state);
  const std::string handler = m.state.token.text;
  if (handler.empty() || m.state.token.cls != frontend::TokenClass::Text || m.state.token.literal) {
    m.fail(tarn::messages::expected("SUB", handler));
  }
  if (!m.x.hooks().procedureAddress) m.fail(std::string(tarn::messages::kFatalException));
  m.objectInEbx();
  m.x.hooks().procedureAddress(m.x, handler);
  m.reloadEbx();
  m.store32(kHandler);
  const std::string stub = "CB" + handler;
  codeAddressInEax(m, stub);
  m.store32(kStub);
  // Timers that share a handler share its stub.
  if (m.state.assembler != nullptr && m.state.assembler->labelValue(stub)) return;
  m.emit("jmp @F");
  m.emit(stub + ":");
  m.emit(code::kPopEdx);  // the return address
  for (int argument = 0; argument < 5; ++argument) m.emit(code::kPopEax);
  m.emit(code::kPushEdx);
  m.emit("jmp " + frontend::names::procedureEntry(handler));
  m.emit("@@:");
}

}  // namespace

void addTimerType(ObjectTypes& types) {
  ObjectType& timer = types.add("TIMER");
  timer.current = true;
  timer.statement("ENABLED", enabled)
      .statement("RESOLUTION", resolution)
      .statement("ONTIMER", onTimer);
  timer.otherStatement = [](Member& m) {
    const int index = indexOf(m);
    if (index < 0) return false;
    m.objectInEbx();
    m.integer();
    m.reloadEbx();
    m.store32(4 * index);
    return true;
  };
  timer.otherValue = [](Member& m) {
    const int index = indexOf(m);
    if (index < 0) return false;
    m.load32(4 * index);
    return true;
  };
}

}  // namespace tarn::codegen::objects
