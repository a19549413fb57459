// Wide (UTF-16) and ANSI texts: WIDE$ and ANSI$, converted with the system's ANSI code
// page.
//
// - hWIDE$: esi, ecx = an ANSI text; the result holds two bytes per character and is
//   followed by a 0 character; ecx = its length in bytes.
// - hANSI$: esi, ecx = wide text bytes (an odd last byte is ignored); the conversion
//   stops at the first 0 character; the ANSI text in esi, ecx.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "buffers.h"

extern "C" {

Text twWideText(const char* text, int32_t length) {
  if (length <= 0) return twResult(text, 0);
  const int32_t characters = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
  RAM* r = twNewTemporary(characters * 2 + 2);
  MultiByteToWideChar(CP_ACP, 0, text, length, reinterpret_cast<WCHAR*>(r->loc), characters);
  r->loc[characters * 2 + 1] = 0;
  return twBufSetLength(r, characters * 2);
}

Text twAnsiText(const char* text, int32_t length) {
  const WCHAR* wide = reinterpret_cast<const WCHAR*>(text);
  int32_t characters = 0;
  while (characters < length / 2 && wide[characters] != 0) ++characters;
  if (characters == 0) return twResult(text, 0);
  const int32_t bytes =
      WideCharToMultiByte(CP_ACP, 0, wide, characters, nullptr, 0, nullptr, nullptr);
  RAM* r = twNewTemporary(bytes);
  WideCharToMultiByte(CP_ACP, 0, wide, characters, r->loc, bytes, nullptr, nullptr);
  return twBufSetLength(r, bytes);
}
}
