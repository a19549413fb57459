// TIMER objects: tSTART and tSTOP, multimedia timers that call the program's ONTIMER
// stub.
//
// The record (32 bytes) holds ENABLED, INTERVAL, REPEATED, RESOLUTION, TAG, USER, the
// handler's address and at 28 the stub's. tSTART (record) starts a timer of INTERVAL
// milliseconds (at least 1), periodic when REPEATED is not 0, and returns its
// identifier, or 0 when the record has no stub or the system gives no timer; a timer
// already running for the record is stopped first. tSTOP (record) stops it; stopping a
// timer that is not running does nothing.
//
// The identifier of a running timer is kept here, keyed by the record, not read back
// from the record: TAG shares its field, and the program may change it at will.
//
// The stub runs on the system's timer thread through twTimerEntry (timers_stub.S),
// which keeps the registers the system expects kept.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// The multimedia declarations need the basic types of windows.h first.
#include <mmsystem.h>

#include "runtime.h"

extern "C" void twTimerEntry(uint32_t stub, UINT id, UINT message, DWORD_PTR user, DWORD_PTR first,
                             DWORD_PTR second);

namespace {

struct TimerRecord {
  int32_t enabled;
  int32_t interval;
  int32_t repeated;
  int32_t resolution;
  uint32_t tag;
  int32_t user;
  uint32_t handler;
  uint32_t stub;
};
static_assert(sizeof(TimerRecord) == 32, "TIMER is 32 bytes");

// The running timers. A slot is free when its record is 0.
struct Running {
  TimerRecord* volatile record;
  volatile UINT id;
};
constexpr int kMostTimers = 64;
Running running[kMostTimers];

void CALLBACK onTimer(UINT id, UINT message, DWORD_PTR user, DWORD_PTR first, DWORD_PTR second) {
  const auto* record = reinterpret_cast<const TimerRecord*>(user);
  if (record->stub != 0) twTimerEntry(record->stub, id, message, user, first, second);
}

Running* slotOf(TimerRecord* record) {
  for (Running& slot : running) {
    if (slot.record == record) return &slot;
  }
  return nullptr;
}

Running* claimSlot(TimerRecord* record) {
  for (Running& slot : running) {
    if (InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&slot.record), record,
                                          nullptr) == nullptr) {
      return &slot;
    }
  }
  return nullptr;
}

}  // namespace

extern "C" TW_STDCALL uint32_t tSTOP(TimerRecord* record) {
  Running* slot = slotOf(record);
  if (slot == nullptr) return 0;
  const UINT id = InterlockedExchange(reinterpret_cast<volatile LONG*>(&slot->id), 0);
  if (id != 0) timeKillEvent(id);
  slot->record = nullptr;
  return 0;
}

extern "C" TW_STDCALL uint32_t tSTART(TimerRecord* record) {
  tSTOP(record);
  if (record->stub == 0) return 0;
  Running* slot = claimSlot(record);
  if (slot == nullptr) return 0;
  const UINT delay = record->interval > 0 ? record->interval : 1;
  const UINT kind = record->repeated != 0 ? TIME_PERIODIC : TIME_ONESHOT;
  const UINT id = timeSetEvent(delay, record->resolution, onTimer,
                               reinterpret_cast<DWORD_PTR>(record), kind | TIME_CALLBACK_FUNCTION);
  if (id == 0) {
    slot->record = nullptr;
    return 0;
  }
  slot->id = id;
  return id;
}
