// The help browser's automation layer: an ActiveX control created in a window through
// the ATL hosting functions, its members called by name through IDispatch, its events
// delivered to handler procedures of the program through a connection point, and
// collections enumerated. Freestanding like the runtime: Win32 and OLE calls only.
//
// The program builds a call with axBegin/axBeginId and the axAdd* routines, then runs
// it with axCall, axGetNum or axGetStr. The call is laid out as the argument block:
// record 0 a VT_I4 holding n, records 1 to n - 1 the arguments with the last one
// first (as DISPPARAMS wants them), record n the member (VT_LPSTR name or VT_I4 DISPID).
#include <windows.h>
#include <ocidl.h>
#include <oleauto.h>

#include "runtime.h"
#include "errors.h"

extern "C" {
// The runtime's VARIANT conversions (hVAR2, hVAR1) and its call into generated code.
long double twVariantNumber(const VARIANT* variant);
Text twVariantText(const VARIANT* variant);
uint32_t twCallHandler(uint32_t address);
}

namespace {

constexpr int kMaxArguments = 16;
constexpr int kMaxConnections = 8;
constexpr int kMaxHandlers = 32;
constexpr int kNameSize = 260;
constexpr int kTextSize = 4096;
constexpr LCID kLocale = 1024;  // LOCALE_SYSTEM_DEFAULT
constexpr WORD kMethod = DISPATCH_METHOD;
constexpr WORD kGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
constexpr VARTYPE kDispatchReference = VT_BYREF | VT_DISPATCH;
constexpr VARTYPE kVariantReference = VT_BYREF | VT_VARIANT;
const char kTitle[] = "twdoctor";
const char kHostClass[] = "AtlAxWin";
const char kContainerText[] = "{B196B284-BAB4-101A-B69C-00AA00341D07}";

const IID kIDispatch = {0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID kIUnknown = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID kNull = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID kIEnumVariant = {0x00020404, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The system functions axInit binds by name.
using CoInitializeFn = HRESULT(WINAPI*)(void*);
using FormatMessageFn = DWORD(WINAPI*)(DWORD, const void*, DWORD, DWORD, char*, DWORD, void*);
using MultiByteToWideCharFn = int(WINAPI*)(UINT, DWORD, const char*, int, wchar_t*, int);
using WideCharToMultiByteFn = int(WINAPI*)(UINT, DWORD, const wchar_t*, int, char*, int,
                                           const char*, BOOL*);
using ZeroMemoryFn = void(WINAPI*)(void*, SIZE_T);
using AtlAxWinInitFn = BOOL(WINAPI*)();
using AtlAxCreateControlFn = HRESULT(WINAPI*)(const wchar_t*, HWND, IStream*, IUnknown**);
using AtlAxGetControlFn = HRESULT(WINAPI*)(HWND, IUnknown**);

struct System {
  CoInitializeFn coInitialize;
  FormatMessageFn formatMessage;
  MultiByteToWideCharFn toWide;
  WideCharToMultiByteFn toAnsi;
  ZeroMemoryFn zeroMemory;
  AtlAxWinInitFn atlAxWinInit;
  AtlAxCreateControlFn atlAxCreateControl;
  AtlAxGetControlFn atlAxGetControl;
};

// An event sink: the first field points to the seven IDispatch procedures.
struct Sink {
  const void* procedures;
  IDispatch* object;  // the object whose events this sink receives
  IID events;         // the interface of its connection point
};

struct Connection {
  IDispatch* object;
  IConnectionPoint* point;
  Sink sink;
  DWORD cookie;
};

struct Handler {
  const Sink* sink;
  DISPID event;
  IDispatch* object;
  uint32_t procedure;
};

struct State {
  bool initialised;
  System system;
  IID container;          // IConnectionPointContainer, parsed from its text
  IDispatch** current;    // the variable that holds the current object
  HWND host;              // the window the current object lives in
  VARIANT block[kMaxArguments + 2];
  VARIANT pending[kMaxArguments];  // arguments in the order given
  int pendingCount;
  char member[kNameSize];
  DISPID memberId;
  bool memberIsName;
  VARIANT result;
  HRESULT lastResult;
  IEnumVARIANT* enumeration;
  Connection connections[kMaxConnections];
  int connectionCount;
  Handler handlers[kMaxHandlers];
  int handlerCount;
  DISPPARAMS* event;      // the arguments of the event being delivered
  char text[kTextSize];   // the last text handed to the program
};

State state;

// ---- small text helpers (no C runtime) ----

int textLength(const char* text) {
  int n = 0;
  while (text[n] != 0) ++n;
  return n;
}

char* append(char* out, const char* end, const char* text) {
  while (*text != 0 && out < end - 1) *out++ = *text++;
  *out = 0;
  return out;
}

char* appendHex(char* out, const char* end, uint32_t value) {
  char digits[9];
  for (int i = 7; i >= 0; --i, value >>= 4) digits[i] = "0123456789ABCDEF"[value & 15];
  digits[8] = 0;
  const char* first = digits;
  while (*first == '0' && first[1] != 0) ++first;
  return append(out, end, first);
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// True when text begins with prefix, compared in lower case.
bool startsWith(const char* text, const char* prefix) {
  for (; *prefix != 0; ++text, ++prefix) {
    if (lower(*text) != *prefix) return false;
  }
  return true;
}

void copyText(char* out, int size, const char* text) {
  append(out, out + size, text);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = lower(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : 0;
}

// Reads the hex digits of a text "{8-4-4-4-12}" into an IID.
IID parseIid(const char* text) {
  uint8_t bytes[16] = {};
  int count = 0;
  for (const char* c = text; *c != 0 && count < 32; ++c) {
    if (*c == '{' || *c == '}' || *c == '-') continue;
    bytes[count / 2] = static_cast<uint8_t>(bytes[count / 2] << 4 | hexDigit(*c));
    ++count;
  }
  IID iid;
  iid.Data1 = static_cast<DWORD>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
  iid.Data2 = static_cast<WORD>(bytes[4] << 8 | bytes[5]);
  iid.Data3 = static_cast<WORD>(bytes[6] << 8 | bytes[7]);
  for (int i = 0; i < 8; ++i) iid.Data4[i] = bytes[8 + i];
  return iid;
}

bool sameIid(const IID& a, const IID& b) {
  const uint8_t* x = reinterpret_cast<const uint8_t*>(&a);
  const uint8_t* y = reinterpret_cast<const uint8_t*>(&b);
  for (unsigned i = 0; i < sizeof(IID); ++i) {
    if (x[i] != y[i]) return false;
  }
  return true;
}

void* allocate(SIZE_T bytes) {
  return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes);
}

void release(void* block) {
  if (block != nullptr) HeapFree(GetProcessHeap(), 0, block);
}

void message(const char* text) {
  MessageBoxA(0, text, kTitle, MB_OK);
}

// ---- binding the system functions ----

HMODULE loadLibrary(const char* name) {
  HMODULE library = LoadLibraryA(name);
  if (library == 0) twRuntimeErrorDetail(twErrLibraryNotFound, name);
  return library;
}

template <typename Function>
void bind(Function& function, HMODULE library, const char* name) {
  FARPROC address = GetProcAddress(library, name);
  if (address == nullptr) twRuntimeErrorDetail(twErrFunctionNotFound, name);
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

// ---- wide and ANSI text ----

wchar_t* wideCopy(const char* text) {
  const int characters = state.system.toWide(CP_ACP, 0, text, -1, nullptr, 0);
  auto* wide = static_cast<wchar_t*>(allocate(characters * sizeof(wchar_t) + 2));
  state.system.toWide(CP_ACP, 0, text, -1, wide, characters);
  return wide;
}

// A BSTR of the text: the wide characters after a 4-byte byte count.
BSTR bstrCopy(const char* text) {
  const int characters = state.system.toWide(CP_ACP, 0, text, -1, nullptr, 0);
  auto* block = static_cast<uint8_t*>(allocate(4 + characters * sizeof(wchar_t) + 2));
  *reinterpret_cast<uint32_t*>(block) = (characters - 1) * sizeof(wchar_t);
  auto* wide = reinterpret_cast<wchar_t*>(block + 4);
  state.system.toWide(CP_ACP, 0, text, -1, wide, characters);
  return wide;
}

void freeBstrCopy(BSTR text) {
  release(reinterpret_cast<uint8_t*>(text) - 4);
}

// The ANSI form of wide text in out (size bytes, always terminated).
void toAnsi(const wchar_t* wide, char* out, int size) {
  out[0] = 0;
  if (wide == nullptr || wide[0] == 0) return;
  const int written = state.system.toAnsi(CP_ACP, 0, wide, -1, out, size, nullptr, nullptr);
  out[written > 0 ? written - 1 : 0] = 0;
  out[size - 1] = 0;
}

// The system's text for a result code, without line ends.
void errorText(HRESULT code, char* out, int size) {
  char text[kNameSize] = {};
  state.system.formatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             static_cast<DWORD>(code), 0, text, sizeof text, nullptr);
  char* o = out;
  for (const char* c = text; *c != 0 && o < out + size - 1; ++c) {
    if (*c != '\r' && *c != '\n') *o++ = *c;
  }
  *o = 0;
}

void creationFailed(const char* progId, HRESULT code) {
  char text[2 * kNameSize + 64];
  char reason[kNameSize];
  errorText(code, reason, sizeof reason);
  const char* end = text + sizeof text;
  char* o = append(text, end, "Creation of ");
  o = append(o, end, progId);
  o = append(o, end, " object failed:\r");
  o = append(o, end, reason);
  o = append(o, end, " (&h");
  o = appendHex(o, end, static_cast<uint32_t>(code));
  append(o, end, ")");
  message(text);
}

// ---- the event sink ----

Sink* sinkOf(IDispatch* self) {
  return reinterpret_cast<Sink*>(self);
}

HRESULT WINAPI sinkQueryInterface(IDispatch* self, REFIID iid, void** out) {
  if (sameIid(iid, kIUnknown) || sameIid(iid, kIDispatch) || sameIid(iid, sinkOf(self)->events)) {
    *out = self;
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

// The sinks live as long as the program: counting references would free nothing.
ULONG WINAPI sinkAddRef(IDispatch*) {
  return 1;
}

ULONG WINAPI sinkRelease(IDispatch*) {
  return 1;
}

HRESULT WINAPI sinkGetTypeInfoCount(IDispatch*, UINT* count) {
  *count = 0;
  return S_OK;
}

HRESULT WINAPI sinkGetTypeInfo(IDispatch*, UINT, LCID, ITypeInfo** info) {
  *info = nullptr;
  return E_NOTIMPL;
}

HRESULT WINAPI sinkGetIDsOfNames(IDispatch*, REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

// Wide text arguments become ANSI text written over their own storage (VT_LPSTR).
void convertTextArgument(VARIANT& argument) {
  wchar_t* wide = argument.bstrVal;
  char* ansi = reinterpret_cast<char*>(wide);
  argument.vt = VT_LPSTR;
  if (wide == nullptr || wide[0] == 0) {
    argument.pcVal = nullptr;
    return;
  }
  int characters = 0;
  while (wide[characters] != 0) ++characters;
  char converted[kTextSize];
  toAnsi(wide, converted, sizeof converted);
  const int room = characters * static_cast<int>(sizeof(wchar_t));
  int i = 0;
  for (; converted[i] != 0 && i < room; ++i) ansi[i] = converted[i];
  ansi[i] = 0;
  argument.pcVal = ansi;
}

void convertEventArguments(DISPPARAMS* parameters) {
  for (UINT i = 0; i < parameters->cArgs; ++i) {
    VARIANT& argument = parameters->rgvarg[i];
    if (argument.vt == kVariantReference && argument.pvarVal != nullptr) argument = *argument.pvarVal;
    if (argument.vt == VT_BSTR || argument.vt == VT_LPWSTR) convertTextArgument(argument);
  }
}

const Handler* handlerFor(const Sink* sink, DISPID event) {
  for (int i = 0; i < state.handlerCount; ++i) {
    const Handler& h = state.handlers[i];
    if (h.object == sink->object && h.event == event) return &h;
  }
  return nullptr;
}

HRESULT WINAPI sinkInvoke(IDispatch* self, DISPID event, REFIID, LCID, WORD, DISPPARAMS* parameters,
                          VARIANT*, EXCEPINFO*, UINT*) {
  const Handler* handler = handlerFor(sinkOf(self), event);
  if (handler == nullptr) return S_OK;
  convertEventArguments(parameters);
  DISPPARAMS* outer = state.event;
  state.event = parameters;
  twCallHandler(handler->procedure);
  state.event = outer;
  return S_OK;
}

const void* const kSinkProcedures[7] = {
    reinterpret_cast<const void*>(sinkQueryInterface), reinterpret_cast<const void*>(sinkAddRef),
    reinterpret_cast<const void*>(sinkRelease),        reinterpret_cast<const void*>(sinkGetTypeInfoCount),
    reinterpret_cast<const void*>(sinkGetTypeInfo),    reinterpret_cast<const void*>(sinkGetIDsOfNames),
    reinterpret_cast<const void*>(sinkInvoke)};

// ---- invoking members ----

IDispatch* currentObject() {
  return state.current != nullptr ? *state.current : nullptr;
}

void clearPending() {
  for (int i = 0; i < state.pendingCount; ++i) {
    if (state.pending[i].vt == VT_LPSTR) release(state.pending[i].pcVal);
  }
  state.pendingCount = 0;
}

VARIANT* nextPending() {
  if (state.pendingCount == kMaxArguments) return nullptr;
  VARIANT* v = &state.pending[state.pendingCount++];
  VariantInit(v);
  return v;
}

// Lays the call out as the argument block.
int buildBlock() {
  const int n = state.pendingCount + 1;
  VARIANT* block = state.block;
  VariantInit(&block[0]);
  block[0].vt = VT_I4;
  block[0].lVal = n;
  for (int i = 0; i < state.pendingCount; ++i) block[n - 1 - i] = state.pending[i];
  VariantInit(&block[n]);
  if (state.memberIsName) {
    block[n].vt = VT_LPSTR;
    block[n].pcVal = state.member;
  } else {
    block[n].vt = VT_I4;
    block[n].lVal = state.memberId;
  }
  return n;
}

DISPID lookUp(IDispatch* object, const char* name) {
  wchar_t* wide = wideCopy(name);
  DISPID id = DISPID_UNKNOWN;
  object->GetIDsOfNames(kNull, &wide, 1, kLocale, &id);
  release(wide);
  return id;
}

// The member's DISPID, after the put and get prefix rules; DISPID_UNKNOWN when the
// object does not know it (reported as a COM error).
DISPID memberDispid(IDispatch* object, const VARIANT& member, WORD& flags) {
  if (member.vt != VT_LPSTR) return member.lVal;
  char name[kNameSize];
  copyText(name, sizeof name, twVariantText(&member).address);
  const char* plain = name;
  if (startsWith(name, "setbyref_")) {
    flags = DISPATCH_PROPERTYPUTREF;
    plain += 9;
  } else if (startsWith(name, "set_")) {
    flags = DISPATCH_PROPERTYPUT;
    plain += 4;
  }
  DISPID id = lookUp(object, plain);
  if (id == DISPID_UNKNOWN && startsWith(plain, "get_")) id = lookUp(object, plain + 4);
  if (id == DISPID_UNKNOWN) {
    char text[kNameSize + 40];
    char* o = append(text, text + sizeof text, "COM error\rdispid for ");
    o = append(o, text + sizeof text, plain);
    append(o, text + sizeof text, " not found");
    message(text);
  }
  return id;
}

// The first argument of a put by reference becomes a reference to a copy of its value.
void makeReference(VARIANT& argument, VARIANT& copy) {
  copy = argument;
  argument.vt = kDispatchReference;
  argument.ppdispVal = &copy.pdispVal;
}

void showTextEditResult() {
  const uint32_t* words = reinterpret_cast<const uint32_t*>(&state.result);
  char text[64];
  char* o = append(text, text + sizeof text, "retval: ");
  o = appendHex(o, text + sizeof text, words[0]);
  o = append(o, text + sizeof text, " ");
  appendHex(o, text + sizeof text, words[2]);
  message(text);
}

bool isTextEdit(const VARIANT& member) {
  const char* name = "isTextEdit";
  if (member.vt != VT_LPSTR) return false;
  for (const char* c = member.pcVal; *c != 0 || *name != 0; ++c, ++name) {
    if (*c != *name) return false;
  }
  return true;
}

// Runs the call laid out in the argument block with the given flags.
HRESULT invoke(WORD flags) {
  const int n = buildBlock();
  VARIANT* block = state.block;
  VariantClear(&state.result);
  IDispatch* object = currentObject();
  state.lastResult = E_POINTER;
  if (object == nullptr) return state.lastResult;
  const DISPID id = memberDispid(object, block[n], flags);
  if (id == DISPID_UNKNOWN) return state.lastResult = DISP_E_UNKNOWNNAME;

  BSTR texts[kMaxArguments] = {};
  for (int i = 1; i < n; ++i) {
    if (block[i].vt != VT_LPSTR) continue;
    texts[i - 1] = bstrCopy(block[i].pcVal);
    block[i].vt = VT_BSTR;
    block[i].bstrVal = texts[i - 1];
  }
  VARIANT referenced;
  if (flags == DISPATCH_PROPERTYPUTREF && n > 1) makeReference(block[n - 1], referenced);
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS parameters = {n > 1 ? &block[1] : nullptr, nullptr, static_cast<UINT>(n - 1), 0};
  if (flags == DISPATCH_PROPERTYPUT || flags == DISPATCH_PROPERTYPUTREF) {
    parameters.rgdispidNamedArgs = &putId;
    parameters.cNamedArgs = 1;
  }
  state.lastResult =
      object->Invoke(id, kNull, kLocale, flags, &parameters, &state.result, nullptr, nullptr);
  for (BSTR text : texts) {
    if (text != nullptr) freeBstrCopy(text);
  }
  if (isTextEdit(block[n])) showTextEditResult();
  clearPending();
  return state.lastResult;
}

// The result as text in the layer's own buffer.
const char* resultText(const VARIANT& result) {
  state.text[0] = 0;
  if (result.vt == VT_BSTR) {
    toAnsi(result.bstrVal, state.text, sizeof state.text);
  } else if (result.vt != VT_EMPTY) {
    const Text text = twVariantText(&result);
    const uint32_t length = text.length < kTextSize - 1 ? text.length : kTextSize - 1;
    for (uint32_t i = 0; i < length; ++i) state.text[i] = text.address[i];
    state.text[length] = 0;
  }
  return state.text;
}

int32_t resultNumber(const VARIANT& result) {
  return static_cast<int32_t>(twVariantNumber(&result));
}

const VARIANT* eventArgument(int32_t index) {
  const DISPPARAMS* event = state.event;
  if (event == nullptr || index < 1 || index > static_cast<int32_t>(event->cArgs)) return nullptr;
  return &event->rgvarg[event->cArgs - index];
}

void beginCall() {
  clearPending();
}

}  // namespace

extern "C" {

// Binds the system functions, then starts COM and the ATL host window class. Once.
void WINAPI axInit() {
  if (state.initialised) return;
  HMODULE ole = loadLibrary("ole32.dll");
  HMODULE kernel = loadLibrary("kernel32.dll");
  HMODULE atl = loadLibrary("ATL.DLL");
  System& s = state.system;
  bind(s.coInitialize, ole, "CoInitialize");
  bind(s.formatMessage, kernel, "FormatMessageA");
  bind(s.toWide, kernel, "MultiByteToWideChar");
  bind(s.toAnsi, kernel, "WideCharToMultiByte");
  bind(s.zeroMemory, kernel, "RtlZeroMemory");
  bind(s.atlAxWinInit, atl, "AtlAxWinInit");
  bind(s.atlAxCreateControl, atl, "AtlAxCreateControl");
  bind(s.atlAxGetControl, atl, "AtlAxGetControl");
  s.zeroMemory(&state.result, sizeof state.result);
  state.container = parseIid(kContainerText);
  s.coInitialize(nullptr);
  s.atlAxWinInit();
  state.initialised = true;
}

// A window of the ATL host class, child of parent, ready to hold a control.
HWND WINAPI axHost(HWND parent, int32_t left, int32_t top, int32_t width, int32_t height) {
  return CreateWindowExA(0, kHostClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                         left, top, width, height, parent, nullptr, GetModuleHandleA(nullptr),
                         nullptr);
}

// Makes the object held by the variable at `object` the current object.
void WINAPI axUse(IDispatch** object) {
  state.current = object;
}

// Connects the current object's events to a sink of its own. Returns the result code.
HRESULT WINAPI axConnect() {
  IDispatch* object = currentObject();
  if (object == nullptr || state.connectionCount == kMaxConnections) return E_FAIL;
  IConnectionPointContainer* container = nullptr;
  HRESULT hr = object->QueryInterface(state.container, reinterpret_cast<void**>(&container));
  if (FAILED(hr)) return hr;
  IConnectionPoint* point = nullptr;
  if (FAILED(container->FindConnectionPoint(kIDispatch, &point))) {
    IEnumConnectionPoints* points = nullptr;
    if (SUCCEEDED(container->EnumConnectionPoints(&points))) {
      points->Next(1, &point, nullptr);
      points->Release();
    }
  }
  container->Release();
  if (point == nullptr) return E_NOINTERFACE;
  Connection& c = state.connections[state.connectionCount++];
  c.object = object;
  c.point = point;
  c.sink.procedures = kSinkProcedures;
  c.sink.object = object;
  c.sink.events = kIDispatch;
  point->GetConnectionInterface(&c.sink.events);
  hr = point->Advise(reinterpret_cast<IUnknown*>(&c.sink), &c.cookie);
  return hr;
}

// Creates the control `progId` in the window `host`; the variable at `object` receives
// its IDispatch and becomes the current object; its events are connected. Returns the
// result code (a failure is also shown).
HRESULT WINAPI axCreate(const char* progId, HWND host, IDispatch** object) {
  *object = nullptr;
  state.current = object;
  state.host = host;
  wchar_t* wide = wideCopy(progId);
  HRESULT hr = state.system.atlAxCreateControl(wide, host, nullptr, nullptr);
  release(wide);
  IUnknown* control = nullptr;
  if (SUCCEEDED(hr)) hr = state.system.atlAxGetControl(host, &control);
  if (SUCCEEDED(hr)) {
    hr = control->QueryInterface(kIDispatch, reinterpret_cast<void**>(object));
    control->Release();
  }
  if (FAILED(hr)) {
    creationFailed(progId, hr);
    return hr;
  }
  axConnect();
  return S_OK;
}

// Creates the automation object `progId` without a window (a collection, a dictionary,
// a file system object); the variable at `object` receives its IDispatch and becomes
// the current object. Returns the result code (a failure is also shown).
HRESULT WINAPI axCreateObject(const char* progId, IDispatch** object) {
  *object = nullptr;
  state.current = object;
  wchar_t* wide = wideCopy(progId);
  CLSID id;
  HRESULT hr = CLSIDFromProgID(wide, &id);
  release(wide);
  if (SUCCEEDED(hr)) {
    hr = CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, kIDispatch,
                          reinterpret_cast<void**>(object));
  }
  if (FAILED(hr)) creationFailed(progId, hr);
  return hr;
}

// Starts a call of the member `name` of the current object.
void WINAPI axBegin(const char* name) {
  beginCall();
  copyText(state.member, sizeof state.member, name);
  state.memberIsName = true;
}

// Starts a call of the member numbered `id`.
void WINAPI axBeginId(DISPID id) {
  beginCall();
  state.memberId = id;
  state.memberIsName = false;
}

void WINAPI axAddStr(const char* text) {
  VARIANT* v = nextPending();
  if (v == nullptr) return;
  const int length = textLength(text);
  auto* copy = static_cast<char*>(allocate(length + 1));
  copyText(copy, length + 1, text);
  v->vt = VT_LPSTR;
  v->pcVal = copy;
}

void WINAPI axAddNum(int32_t value) {
  VARIANT* v = nextPending();
  if (v == nullptr) return;
  v->vt = VT_I4;
  v->lVal = value;
}

void WINAPI axAddObject(IDispatch* object) {
  VARIANT* v = nextPending();
  if (v == nullptr) return;
  v->vt = VT_DISPATCH;
  v->pdispVal = object;
}

// An optional argument left out.
void WINAPI axAddMissing() {
  VARIANT* v = nextPending();
  if (v == nullptr) return;
  v->vt = VT_ERROR;
  v->scode = DISP_E_PARAMNOTFOUND;
}

// A method call whose result is not kept. Returns the result code.
HRESULT WINAPI axCall() {
  return invoke(kMethod);
}

int32_t WINAPI axGetNum() {
  invoke(kGet);
  return resultNumber(state.result);
}

// The result as text: the address of zero-terminated text, valid until the next call.
const char* WINAPI axGetStr() {
  invoke(kGet);
  return resultText(state.result);
}

HRESULT WINAPI axLastResult() {
  return state.lastResult;
}

// The result's IDispatch when it is an object (kept by the program), else 0.
IDispatch* WINAPI axResultObject() {
  if (state.result.vt != VT_DISPATCH || state.result.pdispVal == nullptr) return nullptr;
  state.result.pdispVal->AddRef();
  return state.result.pdispVal;
}

// Calls `procedure` when the current object raises the event `id`.
void WINAPI axOnEvent(DISPID id, uint32_t procedure) {
  IDispatch* object = currentObject();
  if (state.handlerCount == kMaxHandlers || object == nullptr) return;
  const Sink* sink = nullptr;
  for (int i = 0; i < state.connectionCount; ++i) {
    if (state.connections[i].object == object) sink = &state.connections[i].sink;
  }
  state.handlers[state.handlerCount++] = {sink, id, object, procedure};
}

// Starts enumerating the current object's collection. Returns 1 when it can be enumerated.
int32_t WINAPI axEnum() {
  if (state.enumeration != nullptr) state.enumeration->Release();
  state.enumeration = nullptr;
  IDispatch* object = currentObject();
  DISPID id = object != nullptr ? lookUp(object, "_NewEnum") : DISPID_UNKNOWN;
  if (id == DISPID_UNKNOWN) id = DISPID_NEWENUM;
  DISPPARAMS none = {};
  VariantClear(&state.result);
  HRESULT hr = object != nullptr ? object->Invoke(id, kNull, kLocale, kGet, &none, &state.result,
                                                  nullptr, nullptr)
                                 : E_POINTER;
  state.lastResult = hr;
  IUnknown* source = SUCCEEDED(hr) && (state.result.vt == VT_UNKNOWN || state.result.vt == VT_DISPATCH)
                         ? state.result.punkVal
                         : nullptr;
  if (source != nullptr)
    source->QueryInterface(kIEnumVariant, reinterpret_cast<void**>(&state.enumeration));
  VariantClear(&state.result);
  if (state.enumeration == nullptr) {
    message("Error in .Enum: The collection does not support object enumeration.");
    return 0;
  }
  return 1;
}

// Fetches the next item of the enumeration as the result. Returns 1 while there was one.
int32_t WINAPI axNext() {
  VariantClear(&state.result);
  if (state.enumeration == nullptr) return 0;
  ULONG fetched = 0;
  return state.enumeration->Next(1, &state.result, &fetched) == S_OK && fetched == 1 ? 1 : 0;
}

// The result of the last call or fetched item, as text or number, without a new call.
const char* WINAPI axResultStr() {
  return resultText(state.result);
}

int32_t WINAPI axResultNum() {
  return resultNumber(state.result);
}

// Arguments of the event being delivered, counted from 1 in the order the event lists them.
int32_t WINAPI axEventCount() {
  return state.event != nullptr ? static_cast<int32_t>(state.event->cArgs) : 0;
}

const char* WINAPI axEventStr(int32_t index) {
  const VARIANT* argument = eventArgument(index);
  state.text[0] = 0;
  if (argument == nullptr) return state.text;
  const Text text = twVariantText(argument);
  const uint32_t length = text.length < kTextSize - 1 ? text.length : kTextSize - 1;
  for (uint32_t i = 0; i < length; ++i) state.text[i] = text.address[i];
  state.text[length] = 0;
  return state.text;
}

int32_t WINAPI axEventNum(int32_t index) {
  const VARIANT* argument = eventArgument(index);
  return argument != nullptr ? resultNumber(*argument) : 0;
}
}
