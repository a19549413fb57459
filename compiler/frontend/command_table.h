// The command table (compiler/tables/command_table.txt) as the code generator and the
// link step use it: invoke templates by name, the tool command lines and the word lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarn::frontend {

// The invoke templates by name. Template n is line n + 1 of the table; the numbers are
// the lines' places, which the generated code depends on. Adding a template is adding
// its line to the table (at an empty line or at the end) and its row here.
enum class Template : std::size_t {
  SetCurrentDirectory = 8,  // the directory named by esi
  DeleteFile = 9,           // the file named by esi
  CopyMemory = 11,          // tw3 bytes from tw2 to tw1
  FillMemory = 12,          // tw3 bytes at tw1 with the byte tw2
  CreateDirectory = 13,     // the directory named by esi
  PlaySound = 14,           // sound tw1 of module tw2 with flags tw3
  TextToNumber = 15,        // esi/ecx to a number on the FPU
  MoveFile = 16,            // the file named by tw5 to the name esi
  CopyFile = 17,            // the file named by tw5 to the name esi, replacing it
  RemoveDirectory = 18,     // the empty directory named by esi
  ConsoleMode = 19,         // SetConsoleMode of the input handle to eax
  SetConsoleTitle = 20,     // the console title from esi
  ShowMessage = 21,         // a message box showing esi
  FindLibrary = 22,         // the handle of the library named by esi
  FreeLibrary = 23,         // frees the library of handle eax
  CurrentDirectory = 24,    // the current directory into buf2
  WindowsDirectory = 25,    // the Windows directory into buf2
  EnvironmentValue = 27,    // the environment variable named by the text on the stack
  ReadKey = 28,             // a key of the console, waiting eax
  ConsoleInput = 29,        // eax characters of the console (a line when eax <= 0)
  AskMessageBox = 30,       // owner edx, text tw2, title tw3, style eax
  RandomNumber = 31,        // a random number below eax
  Exit = 32,                // ends the program with exit code eax
  AddExitHandler = 33,      // esi as the console control handler
  RemoveExitHandler = 34,   // esi no longer the console control handler
  GiveBytes = 36,           // the object in twDst gets eax bytes
  RegisterFormat = 37,      // RegisterClipboardFormatA of esi
  OpenClipboard = 38,       // the clipboard, for the program
  SetClipboardHandle = 39,  // handle tw2 in format twCBF
  ConsoleCursor = 40,       // cursor size tw0, visibility tw1
  ExtractToBuffer = 41,     // resource named by esi into the RAM at bufaddr
  ExtractToObject = 42,     // resource named by esi into the object in twDst
  SaveBuffer = 43,          // the RAM at bufaddr into the file named by esi
  OpenFile = 44,            // fOPEN of esi with mode eax
  Transfer = 45,            // tw2 bytes at esi, direction tw3
  Release = 47,             // empties the buffer of the object in twDst
  Append = 48,              // esi/ecx appended to the object
  AddItem = 49,             // esi/ecx + CR LF appended to the object
  LoadFile = 50,            // file esi loaded into the object
  SaveFile = 51,            // the object saved to file esi
  CloseKey = 52,            // the registry key of the object in twDst
  StartTimer = 53,          // tSTART of the object in twDst; eax = identifier
  StopTimer = 54,           // tSTOP of the object in twDst
  LoadIcon = 55,            // the icon twICON of the program
  GetClipboardHandle = 56,  // the handle of format eax
  HasClipboardFormat = 57,  // eax = format; not 0 when present
  MapFile = 58,             // the file at ebx loaded into memory
  CursorPosition = 59,      // into tw0, tw1
  SocketOfRecord = 60,      // socket of family eax, TYPE, PROTOCOL at ebx
  Accept = 61,              // a connection on tw1
  Bind = 62,                // sBIND of tw1 at the record ebx, address eax
  CloseSocket = 63,         // tw1
  Connect = 64,             // sCONNECT of tw1, record ebx, host tw2, port eax
  SocketBlocking = 65,      // non-blocking mode tw3 of tw1
  IsConnected = 66,         // tw1
  Listen = 67,              // tw1
  OpenSocket = 68,          // sOPEN: a listening socket of record ebx, port tw1
  NewSocket = 69,           // socket of family tw1, type tw2, protocol tw3
  Shutdown = 70,            // shutdown of tw1, how tw2
  InternetAddress = 71,     // the address of the dotted text esi
  Receive = 72,             // sRECV of tw1 into tw2, count tw3, room tw4
  Send = 73,                // sSEND of tw1 from tw2, count tw3, length tw4
  SendLineEnd = 74,         // CR LF sent on tw1
  SqlCompile = 75,          // sqlite_compile of [ebx], sql esi, places tw4, tw5
  SqlStep = 76,             // sqlite_step, the places tw2, tw3, tw4
  SqlFinalize = 77,         // sqlite_finalize, the error place tw2
  SqlOpen = 78,             // sqlite_open of file esi, the error place ebx
  GetConsoleTitle = 79,     // the console title into buf2
  ClipboardText = 80,       // the text of format twCBF
  TextOfFormat = 81,        // the text of format eax
  LocalFileTime = 82,       // the file time at ebx to local time
  FileTimeToSystem = 83,    // ... into twSYSTIME
  FormatArguments = 84,     // the formatting arguments of a date or time text
  ColumnNames = 85,         // sqlVALUE of the names at ebx
  RowValues = 86,           // sqlVALUE of the values at ebx
  BlockCopy = 87,           // copies ecx bytes from esi to edi
  Buffer2Text = 88,         // buf2 as the string esi/ecx
  SocketStart = 90,         // Windows Sockets started
  Crypt = 91,               // bufCrypt of twDst with key eax
  RegistryLookUp = 92,      // registry: open key esi/ecx, or read its value
  ReceiveFrom = 93,         // sRECVFROM ..., the address record tw5
  SendTo = 94,              // sSENDTO ..., the address record tw5
};

// The lines of the table before the templates that are not templates.
enum class CommandLine : std::size_t {
  ResourceCompiler = 2,
  ResourceConverter = 3,
  LinkerPrefix = 5,    // the linker's command; the subsystem name follows it
  RectProperties = 6,  // word lists: words separated by blanks
  TimerProperties = 7,
  DateFields = 8,
};

class CommandTable {
 public:
  // The embedded table.
  CommandTable();
  explicit CommandTable(std::string_view table);

  // "invoke " + the template's line: the assembly line of the template.
  std::string invoke(Template name) const;

  // The external tools, started from the home directory.
  std::string_view resourceCompiler() const { return line(CommandLine::ResourceCompiler); }
  std::string_view resourceConverter() const { return line(CommandLine::ResourceConverter); }
  std::string_view linkerPrefix() const { return line(CommandLine::LinkerPrefix); }

  // The word lists: a member's field lies at its position in the list times the field
  // width (4 for RECT and TIMER, 2 for DATE).
  const std::vector<std::string>& rectProperties() const { return wordLists_[0]; }
  const std::vector<std::string>& timerProperties() const { return wordLists_[1]; }
  const std::vector<std::string>& dateFields() const { return wordLists_[2]; }

 private:
  // Line n (1-based); empty beyond the end of the table.
  std::string_view line(std::size_t n) const;
  std::string_view line(CommandLine name) const { return line(static_cast<std::size_t>(name)); }

  std::vector<std::string_view> lines_;
  std::vector<std::string> wordLists_[3];
};

}  // namespace tarn::frontend
