/*
 * Breaks program text into names and collects them as keys, the upper-case strings under which
 * mentions and declarations can be compared. addMentions is the broad scan over plain text, while
 * nameKeys and addDeclarations work from tokens and pick out declared names with their suffixes.
 * addDefinitions joins both approaches and uses the scan alone where there are no dependable
 * tokens, as in assembly lines and raw statements. Sets from different functions match only on
 * equal strings, so a change to the form of a key must be made in all of them.
 */
#include "vocabulary.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tarn::optim {
namespace {

// The words of the language: statement keywords, built-in functions (string functions
// without their "$"), declaration words, types and object kinds, and operators. Sorted.
// clang-format off
constexpr std::string_view kLanguageWords[] = {
    "ABS", "ACOS", "ADDR", "ALIAS", "AND", "ANSI", "APP", "APPLICATION", "ARRAYREF", "AS",
    "ASC", "ASIN", "ASM", "ATAN", "ATN", "BEEP", "BEGIN", "BIN", "BITMAP", "BOOL",
    "BOOLEAN", "BUTTON", "BYREF", "BYTE", "BYTESWAP", "BYVAL", "CALL", "CALLBACK",
    "CALLFUNC", "CANVAS", "CASE", "CDECL", "CEIL", "CGI", "CHDIR", "CHECKBOX", "CHR",
    "CINT", "CLIPBOARD", "CLNG", "CLS", "CODEPTR", "COLOR", "COLORDIALOG", "COMBOBOX",
    "COMMA", "COMMAND", "COMMANDCOUNT", "COMMANDLINE", "COMPORT", "CONSOLE", "CONST",
    "COS", "CPUCOUNT", "CREATE", "CREATEOBJ", "CREATETHREAD", "CRLF", "CSRLIN", "CURDIR",
    "DATA", "DATE", "DATETIME", "DEC", "DECLARE", "DEFBYTE", "DEFDBL", "DEFDWORD",
    "DEFINT", "DEFINT64", "DEFLNG", "DEFREAL10", "DEFSHORT", "DEFSNG", "DEFSTR", "DEFWORD",
    "DELETE", "DIM", "DIR", "DIREXISTS", "DLL", "DO", "DOEVENTS", "DOUBLE", "DWORD", "EAX",
    "EDIT", "ELSE", "ELSEIF", "END", "ENVIRON", "EXIT", "EXP", "EXTENDS", "EXTERNAL",
    "EXTRACTRESOURCE", "FALSE", "FIELD", "FILE", "FILEEXISTS", "FILELISTBOX", "FILEREC",
    "FINDDIALOG", "FIX", "FLOOR", "FONT", "FONTDIALOG", "FOR", "FORM", "FPU", "FRAC",
    "FREECONSOLE", "FUNCCALL", "FUNCTION", "GAUGE", "GET", "GETLASTERROR", "GOSUB", "GOTO",
    "GRID", "GROUPBOX", "GUI", "HCOS", "HEADER", "HEX", "HEX2DW", "HIWORD", "HSIN", "HTAN",
    "IADD", "IAND", "IDIV", "IF", "IIF", "IMAGE", "IMOD", "IMUL", "INC", "INITARRAY",
    "INKEY", "INP", "INPUT", "INPW", "INSERT", "INSTR", "INT", "INT64", "INTEGER", "INV",
    "IOR", "IS", "ISCONSOLE", "ISHL", "ISHR", "ISUB", "IXOR", "KILL", "LABEL", "LBOUND",
    "LCASE", "LEFT", "LEN", "LIB", "LIBRARYINST", "LIST", "LISTBOX", "LISTVIEW", "LN",
    "LNTWO", "LOCATE", "LOG", "LOG2E", "LOG2TEN", "LOGTWO", "LONG", "LOOP", "LOWORD",
    "LPRINT", "LTRIM", "MAINMENU", "MEMCMP", "MEMCPY", "MEMORY", "MEMSET", "MENUITEM",
    "MESSAGEBOX", "MID", "MKDIR", "MOD", "MOUSE", "MOVE", "NEG", "NEXT", "NODE", "NOT",
    "NOTHING", "NULL", "OBJ", "OBJECT", "OBJPTR", "OFFSET", "ONE", "OPENDIALOG", "OR",
    "OUT", "OUTW", "PAGEDIALOG", "PANEL", "PATH", "PAUSE", "PI", "PLAYWAV", "POP", "POPUP",
    "POPUPMENU", "POS", "POSTMESSAGE", "PRINT", "PRINTDIALOG", "PRINTER", "PROP",
    "PROPERTIES", "PUSH", "QUOTE", "RADIOBUTTON", "RANDOMIZE", "READ", "REAL10", "RECT",
    "REDIM", "REDIMEX", "REGISTRY", "REM", "RENAME", "REPLACE", "REPLACEDIALOG",
    "REPLACESUBSTR", "RESOURCE", "RESOURCECOUNT", "RESTORE", "RESULT", "RETFUNC", "RETURN",
    "RETVAL", "REVERSE", "RGB", "RICHEDIT", "RICHEDIT2", "RIGHT", "RMDIR", "RND", "ROUND",
    "RTRIM", "RUN", "RUNONCE", "SAVEDIALOG", "SCREEN", "SCROLLBAR", "SELECT", "SELF",
    "SENDMESSAGE", "SETCONSOLEMODE", "SETCONSOLETITLE", "SGN", "SHELL", "SHELL1", "SHL",
    "SHORT", "SHOWCONSOLE", "SHOWMESSAGE", "SHR", "SIN", "SINGLE", "SIZEOF", "SLEEP",
    "SOCKET", "SOUND", "SPACE", "SPLASH", "SQLDATA", "SQLITE", "SQR", "STACK",
    "STACKALLOC", "STACKFREE", "STATIC", "STATUSBAR", "STD", "STEP", "STR", "STRING",
    "SUB", "SWAP", "SYSCALL", "SYSTRAY", "TAB", "TABCONTROL", "TALLY", "TAN", "THEN",
    "THIS", "THREAD", "TIME", "TIMER", "TO", "TOOLBAR", "TRACKBAR", "TREEVIEW", "TRIM",
    "TRUE", "TYPE", "UBOUND", "UCASE", "UNLOADLIBRARY", "UNTIL", "UPDOWN", "USE", "VAL",
    "VARIANT", "VARIANTREF", "VARPTR", "VARTYPE", "VERSION", "VOID", "WAITTHREAD", "WEND",
    "WHILE", "WIDE", "WINDIR", "WINDOW", "WITH", "WORD", "XOR", "ZERO"};
// clang-format on
static_assert(std::is_sorted(std::begin(kLanguageWords), std::end(kLanguageWords)),
              "the look-up is a binary search");

bool isWordCharacter(char c) {
  // The cast matters where char is signed: bytes from 128 up would be negative there and fail the
  // comparison, splitting words that hold non-ASCII letters.
  const auto byte = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '@' || byte >= 128;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The suffix letters under which the compiler stores a name with a type suffix ("$"
// stays part of the name).
char suffixLetter(std::string_view suffixes) {
  // Zero stands for no letter and is tested as false by nameKeys; a suffix that starts with "$"
  // gives it too.
  if (suffixes.empty()) return 0;
  switch (suffixes.front()) {
    case '?':
      return suffixes.size() >= 3 ? 'D' : suffixes.size() == 2 ? 'W' : 'B';
    case '%':
      return 'I';
    case '&':
      return 'L';
    case '!':
      return '4';
    case '#':
      return '8';
    default:
      return 0;
  }
}

constexpr std::string_view kDeclaringKeywords[] = {
    "CONST",    "DIM",    "STATIC",    "FOR",      "DEFBYTE", "DEFDBL", "DEFDWORD", "DEFINT",
    "DEFINT64", "DEFLNG", "DEFREAL10", "DEFSHORT", "DEFSNG",  "DEFSTR", "DEFWORD"};

// Unlike the language words, this list is not sorted, so a binary search would miss entries.
bool isDeclaringKeyword(std::string_view keyword) {
  return std::find(std::begin(kDeclaringKeywords), std::end(kDeclaringKeywords), keyword) !=
         std::end(kDeclaringKeywords);
}

// The text after a token: the characters up to the next one that is not a blank or a
// type suffix.
char nextSignificant(const Statement& statement, std::size_t tokenIndex) {
  const Token& token = statement.tokens[tokenIndex];
  // A literal's text lacks its quotes, so the offset computed below would not be its end.
  if (token.literal) return 0;
  std::size_t at = std::min(statement.text.size(), token.begin + token.text.size());
  while (at < statement.text.size() &&
         std::string_view(" $?%&!#").find(statement.text[at]) != std::string_view::npos) {
    ++at;
  }
  // In "total& = 5" the token "total" gives "=", as the suffix and the blank are passed over. Zero
  // means that the statement ends first.
  return at < statement.text.size() ? statement.text[at] : 0;
}

}  // namespace

bool isLanguageWord(std::string_view upperWord) {
  // The word must already be in upper case, since the comparison is exact: "print" would not be
  // found.
  return std::binary_search(std::begin(kLanguageWords), std::end(kLanguageWords), upperWord);
}

// Adds to the set without clearing it. Anything that is not a word character separates words, so
// "mov eax, Vtotal" adds MOV, EAX, VTOTAL and TOTAL, and a type suffix is dropped without adding
// its letter.
void addMentions(std::string_view text, Keys& keys) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (!isWordCharacter(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && isWordCharacter(text[end])) ++end;
    const std::string key = upperCase(text.substr(at, end - at));
    if (isDigit(key.front())) {
      // A word that starts with a digit is stored behind an L, so the label 100 becomes L100 and
      // stays apart from ordinary names.
      keys.insert("L" + key);
    } else {
      keys.insert(key);
      // A leading V adds the rest of the word as a second key; the length test keeps a lone V from
      // adding an empty one.
      if (key.size() > 1 && key.front() == 'V') keys.insert(key.substr(1));
    }
    at = end;
  }
}

Keys nameKeys(const Statement& statement, std::size_t tokenIndex) {
  const Token& token = statement.tokens[tokenIndex];
  Keys keys{token.upper};
  if (token.literal) return keys;
  const std::size_t end = std::min(statement.text.size(), token.begin + token.text.size());
  std::size_t suffixEnd = end;
  while (suffixEnd < statement.text.size() &&
         std::string_view("$?%&!#").find(statement.text[suffixEnd]) != std::string_view::npos) {
    ++suffixEnd;
  }
  if (const char letter =
          suffixLetter(std::string_view(statement.text).substr(end, suffixEnd - end))) {
    keys.insert(token.upper + letter);
  }
  return keys;
}

void addDeclarations(const Statement& statement, Keys& keys) {
  // A raw statement declares nothing here, because its tokens may be incomplete; addDefinitions
  // covers it by scanning the text.
  if (statement.raw || statement.tokens.empty()) return;
  std::size_t first = statement.tokens.front().number ? 1 : 0;
  if (first >= statement.tokens.size()) return;
  const std::string keyword = statement.word(first);
  if (isDeclaringKeyword(keyword)) {
    // Every name of the list: a word right after the keyword or after a ",".
    for (std::size_t i = first + 1; i < statement.tokens.size(); ++i) {
      const Token& token = statement.tokens[i];
      // Skips what cannot be a new name, such as array sizes written as digits or initial string
      // values.
      if (token.literal || token.number || token.member) continue;
      // Finds the last character before the token that is not a blank. In "DIM a, b AS LONG" it is
      // "," for b, which is listed, but "S" for LONG, which is not.
      const std::size_t before =
          statement.text.find_last_not_of(' ', token.begin == 0 ? 0 : token.begin - 1);
      const bool listed =
          i == first + 1 || (before != std::string::npos && statement.text[before] == ',');
      if (listed) keys.merge(nameKeys(statement, i));
      // These two take a single name: in "FOR i = a TO b" only i is collected.
      if (keyword == "FOR" || keyword == "CONST") break;
    }
    return;
  }
  const Token& target = statement.tokens[first];
  // An assignment counts as declaring its target: "total& = 5" adds TOTAL and TOTALL. In "p.x = 1"
  // or "m(1) = 5" the next character is "." or "(", so nothing is added.
  if (!target.literal && !target.number && nextSignificant(statement, first) == '=') {
    keys.merge(nameKeys(statement, first));
  }
}

// Collects more than addDeclarations: any name outside literals and members counts, even one that
// is merely used, so the result is an upper bound on what the statement may define.
void addDefinitions(const Statement& statement, Keys& keys) {
  if (statement.raw) {
    addMentions(statement.text, keys);
    return;
  }
  for (std::size_t i = 0; i < statement.tokens.size(); ++i) {
    const Token& token = statement.tokens[i];
    if (token.literal || token.member) continue;
    if (token.number) {
      // Only the first position makes a number a label: "100 PRINT 5" adds L100 but not L5.
      if (i == 0) addMentions(token.text, keys);  // a line-number label
      continue;
    }
    if (!isLanguageWord(token.upper)) addMentions(token.text, keys);
  }
  // Still needed after the loop: it adds the keys with suffix letters, and names the loop left out
  // as language words. "DIM list" gets LIST only from here.
  addDeclarations(statement, keys);
}

void addDefinitions(const Line& line, Keys& keys) {
  // Assembly lines carry no statements, so the loop below would find nothing in them. Their scan
  // does not filter out language words.
  if (line.assembly) {
    addMentions(line.text, keys);
    return;
  }
  for (const Statement& statement : line.statements) addDefinitions(statement, keys);
}

}  // namespace tarn::optim
