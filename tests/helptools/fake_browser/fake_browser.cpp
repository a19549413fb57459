// A stand-in for the web-browser control in the help browser's tests, where Wine has no
// browser that loads pages: an automation object with a Navigate method and one
// outgoing event interface, found as the connection point of IID_IDispatch. Navigate
// raises the events the browser control raises, in the control's form:
// BeforeNavigate (100) with six arguments, the URL first as a reference to a VARIANT
// that holds a BSTR, then ProgressChange (108) with progress 30 of 120.
// "LocationURL" reads the last URL, "Navigations" the number of Navigate calls.
#include <windows.h>
#include <ocidl.h>
#include <oleauto.h>
#include <olectl.h>

namespace {

const IID kIDispatch = {0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID kIUnknown = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID kIConnectionPointContainer = {
    0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0, 0xAA, 0, 0x34, 0x1D, 0x07}};
const IID kIConnectionPoint = {0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0, 0xAA, 0, 0x34, 0x1D, 0x07}};

constexpr DISPID kNavigate = 1;
constexpr DISPID kLocationUrl = 2;
constexpr DISPID kNavigations = 3;
constexpr DISPID kBeforeNavigate = 100;
constexpr DISPID kProgressChange = 108;

bool sameIid(const IID& a, const IID& b) {
  const BYTE* x = reinterpret_cast<const BYTE*>(&a);
  const BYTE* y = reinterpret_cast<const BYTE*>(&b);
  for (unsigned i = 0; i < sizeof(IID); ++i) {
    if (x[i] != y[i]) return false;
  }
  return true;
}

bool sameName(const wchar_t* a, const wchar_t* b) {
  for (; *a != 0 || *b != 0; ++a, ++b) {
    if (*a != *b) return false;
  }
  return true;
}

struct Browser;
Browser* theBrowser();

// The object's three faces, each a table of procedures whose first argument is the face.
struct Face {
  const void* const* procedures;
};

struct Browser {
  Face dispatch;
  Face container;
  Face point;
  IDispatch* sink;
  BSTR location;
  LONG navigations;
};

HRESULT faceQuery(REFIID iid, void** out) {
  Browser* b = theBrowser();
  *out = nullptr;
  if (sameIid(iid, kIUnknown) || sameIid(iid, kIDispatch)) *out = &b->dispatch;
  if (sameIid(iid, kIConnectionPointContainer)) *out = &b->container;
  if (sameIid(iid, kIConnectionPoint)) *out = &b->point;
  return *out != nullptr ? S_OK : E_NOINTERFACE;
}

// One object for the whole test program: its references are not counted.
HRESULT WINAPI query(Face*, REFIID iid, void** out) {
  return faceQuery(iid, out);
}

ULONG WINAPI keep(Face*) {
  return 1;
}

HRESULT WINAPI typeInfoCount(Face*, UINT* count) {
  *count = 0;
  return S_OK;
}

HRESULT WINAPI typeInfo(Face*, UINT, LCID, ITypeInfo** info) {
  *info = nullptr;
  return E_NOTIMPL;
}

HRESULT WINAPI idsOfNames(Face*, REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (count != 1) return E_INVALIDARG;
  ids[0] = DISPID_UNKNOWN;
  if (sameName(names[0], L"Navigate")) ids[0] = kNavigate;
  if (sameName(names[0], L"LocationURL")) ids[0] = kLocationUrl;
  if (sameName(names[0], L"Navigations")) ids[0] = kNavigations;
  return ids[0] == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
}

void raise(DISPID event, VARIANT* arguments, UINT count) {
  IDispatch* sink = theBrowser()->sink;
  if (sink == nullptr) return;
  DISPPARAMS parameters = {arguments, nullptr, count, 0};
  sink->Invoke(event, kIDispatch, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
}

// BeforeNavigate (URL, Flags, TargetFrameName, PostData, Headers, Cancel), the last
// argument first, then one step of progress.
void raiseNavigation(BSTR url) {
  VARIANT urlValue;
  VariantInit(&urlValue);
  urlValue.vt = VT_BSTR;
  urlValue.bstrVal = SysAllocString(url);
  VARIANT postData;
  VariantInit(&postData);
  VARIANT_BOOL cancel = VARIANT_FALSE;
  VARIANT arguments[6];
  for (VARIANT& a : arguments) VariantInit(&a);
  arguments[5].vt = VT_BYREF | VT_VARIANT;
  arguments[5].pvarVal = &urlValue;
  arguments[4].vt = VT_I4;
  arguments[3].vt = VT_BSTR;
  arguments[3].bstrVal = SysAllocString(L"");
  arguments[2].vt = VT_BYREF | VT_VARIANT;
  arguments[2].pvarVal = &postData;
  arguments[1].vt = VT_BSTR;
  arguments[1].bstrVal = SysAllocString(L"");
  arguments[0].vt = VT_BYREF | VT_BOOL;
  arguments[0].pboolVal = &cancel;
  raise(kBeforeNavigate, arguments, 6);
  VARIANT progress[2];
  VariantInit(&progress[0]);
  VariantInit(&progress[1]);
  progress[1].vt = VT_I4;
  progress[1].lVal = 30;
  progress[0].vt = VT_I4;
  progress[0].lVal = 120;
  raise(kProgressChange, progress, 2);
}

HRESULT navigate(DISPPARAMS* parameters) {
  Browser* b = theBrowser();
  if (parameters->cArgs < 1) return DISP_E_BADPARAMCOUNT;
  const VARIANT& url = parameters->rgvarg[parameters->cArgs - 1];
  if (url.vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
  SysFreeString(b->location);
  b->location = SysAllocString(url.bstrVal);
  ++b->navigations;
  raiseNavigation(b->location);
  return S_OK;
}

HRESULT WINAPI invoke(Face*, DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT* result,
                      EXCEPINFO*, UINT*) {
  Browser* b = theBrowser();
  switch (id) {
    case kNavigate:
      return navigate(parameters);
    case kLocationUrl:
      if (result == nullptr) return S_OK;
      result->vt = VT_BSTR;
      result->bstrVal = SysAllocString(b->location);
      return S_OK;
    case kNavigations:
      if (result == nullptr) return S_OK;
      result->vt = VT_I4;
      result->lVal = b->navigations;
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

HRESULT WINAPI enumPoints(Face*, IEnumConnectionPoints** points) {
  *points = nullptr;
  return E_NOTIMPL;
}

HRESULT WINAPI findPoint(Face*, REFIID iid, IConnectionPoint** point) {
  *point = nullptr;
  if (!sameIid(iid, kIDispatch)) return CONNECT_E_NOCONNECTION;
  *point = reinterpret_cast<IConnectionPoint*>(&theBrowser()->point);
  return S_OK;
}

HRESULT WINAPI pointInterface(Face*, IID* iid) {
  *iid = kIDispatch;
  return S_OK;
}

HRESULT WINAPI pointContainer(Face*, IConnectionPointContainer** container) {
  *container = reinterpret_cast<IConnectionPointContainer*>(&theBrowser()->container);
  return S_OK;
}

HRESULT WINAPI advise(Face*, IUnknown* sink, DWORD* cookie) {
  IDispatch* dispatch = nullptr;
  if (FAILED(sink->QueryInterface(kIDispatch, reinterpret_cast<void**>(&dispatch)))) {
    return CONNECT_E_CANNOTCONNECT;
  }
  theBrowser()->sink = dispatch;
  *cookie = 1;
  return S_OK;
}

HRESULT WINAPI unadvise(Face*, DWORD) {
  theBrowser()->sink = nullptr;
  return S_OK;
}

HRESULT WINAPI enumConnections(Face*, IEnumConnections** connections) {
  *connections = nullptr;
  return E_NOTIMPL;
}

// Plain casts, so that the tables are filled at link time: the test program runs no
// static constructors.
#define ENTRY(function) reinterpret_cast<const void*>(&function)
const void* const kDispatch[] = {ENTRY(query),       ENTRY(keep),     ENTRY(keep),
                                 ENTRY(typeInfoCount), ENTRY(typeInfo), ENTRY(idsOfNames),
                                 ENTRY(invoke)};
const void* const kContainer[] = {ENTRY(query), ENTRY(keep), ENTRY(keep), ENTRY(enumPoints),
                                  ENTRY(findPoint)};
const void* const kPoint[] = {ENTRY(query),         ENTRY(keep),   ENTRY(keep),
                              ENTRY(pointInterface), ENTRY(pointContainer), ENTRY(advise),
                              ENTRY(unadvise),       ENTRY(enumConnections)};

#undef ENTRY

Browser browser = {{kDispatch}, {kContainer}, {kPoint}, nullptr, nullptr, 0};

Browser* theBrowser() {
  return &browser;
}

}  // namespace

// The test browser's IDispatch.
extern "C" IDispatch* WINAPI fakeBrowser() {
  return reinterpret_cast<IDispatch*>(&browser.dispatch);
}
