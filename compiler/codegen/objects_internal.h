// Steps and member groups that several object families share.
#pragma once

#include <cstddef>
#include <string_view>

#include "objects.h"

namespace tarn::codegen::objects {

// Invoke templates of the command table that the object members use, by role.
namespace templates {
inline constexpr std::size_t kSetTitle = 20;        // the console title from esi
inline constexpr std::size_t kExit = 32;            // ends the program with exit code eax
inline constexpr std::size_t kAddExitHandler = 33;  // esi as the console control handler
inline constexpr std::size_t kRemoveExitHandler = 34;
inline constexpr std::size_t kGiveBytes = 36;  // the object in twDst gets eax bytes
inline constexpr std::size_t kCursor = 40;     // cursor size tw0, visibility tw1
inline constexpr std::size_t kExtract = 42;    // resource esi into the object
inline constexpr std::size_t kOpen = 44;       // fOPEN of esi with mode eax
inline constexpr std::size_t kTransfer = 45;   // tw2 bytes at esi, direction tw3
inline constexpr std::size_t kRelease = 47;    // empties the object's buffer
inline constexpr std::size_t kAppend = 48;     // esi/ecx appended to the object
inline constexpr std::size_t kAddItem = 49;    // esi/ecx + CR LF appended
inline constexpr std::size_t kLoadFile = 50;   // file esi loaded into the object
inline constexpr std::size_t kSaveFile = 51;   // the object saved to file esi
inline constexpr std::size_t kCloseKey = 52;
inline constexpr std::size_t kLoadIcon = 55;
inline constexpr std::size_t kMap = 58;               // the file at ebx loaded into memory
inline constexpr std::size_t kConsoleTitle = 79;      // the console title into buf2
inline constexpr std::size_t kLocalFileTime = 82;     // the file time at ebx to local time
inline constexpr std::size_t kFileTimeToSystem = 83;  // ... into twSYSTIME
inline constexpr std::size_t kFormatArguments = 84;   // line 85: the formatting arguments
inline constexpr std::size_t kBuffer2 = 88;           // buf2 as the string esi/ecx
inline constexpr std::size_t kCrypt = 91;             // bufCrypt of twDst with key eax
inline constexpr std::size_t kLookUp = 92;  // registry: open key esi/ecx, or read its value
}  // namespace templates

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
