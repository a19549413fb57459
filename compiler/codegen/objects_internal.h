// Steps and member groups that several object families share.
#pragma once

#include <cstddef>
#include <string_view>

#include "objects.h"

namespace tarn::codegen::objects {

// Runtime routines of ours that the external name table does not list: a member that
// calls one declares it to the assembler first (Member::declareRoutine).
namespace routines {
inline constexpr std::string_view kCrypt = "_bufCrypt@8";
inline constexpr std::string_view kGiveBytes = "_bufALLOC@8";
inline constexpr std::string_view kLookUp = "_rLOOKUP@8";
inline constexpr std::string_view kWriteValue = "_rWRITEVALUE@20";
}  // namespace routines

// The byte size of a variable that a record transfer moves (a user type's size), or the
// report "Size of " + name + " <= zero!".
long recordSize(Member& m, const frontend::SymbolRecord& v);

// The members that FILE, MEMORY, RAM and ARRAY share (READ, WRITE, WRITESTR, COPYFROM,
// LOADARRAY, ENCRYPT ...); `mapFirst` adds the fMAP step of ENCRYPT for a FILE.
void addTransferMembers(ObjectType& type, bool mapFirst);
// EXTRACTRES name: the program's resource of that name written into the object's buffer
// at its position (a LIST then holds the resource's lines as items).
void extractResource(Member& m);
// READLINE, READSTR and READBINSTR, and READNUM.
void addReadingValues(ObjectType& type);
// LENGTH, SIZE and POSITION as statements and values, the buffer's other values, and
// the reading values; `ram` adds LEN, POINTER and TAG (not offered by a LIST).
void addBufferMembers(ObjectType& type, bool ram);
// The 64-bit file time at ebx as the local date or time text (`what` is "Date" or
// "Time"), through the system-time scratch twSYSTIME.
void formatFileTime(Member& m, std::string_view what);
// An event member: the procedure named after "=", its address at offset of the object.
void storeHandler(Member& m, int offset);
// ITEMCOUNT / LINECOUNT of the buffer at ebx: hTALLY of CR LF.
void countLines(Member& m);

}  // namespace tarn::codegen::objects
