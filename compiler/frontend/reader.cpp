#include "reader.h"

#include <algorithm>
#include <cstring>

#include "messages.h"
#include "text.h"

namespace tarn::frontend {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool startsWithData(std::string_view text) {
  return hasWordAt(text, 0, "DATA ");
}

// Trims the line and removes its comment: everything from the first "'" outside string
// literals. A DATA line keeps every "'". The result is a part of `raw`.
std::string_view stripComment(std::string_view raw) {
  std::string_view text = trim(raw);
  const std::size_t first = text.find('\'');
  if (first == 0) return text.substr(0, 0);
  if (first == std::string_view::npos || startsWithData(text)) return text;
  bool quoted = false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '"') {
      quoted = !quoted;
    } else if (text[i] == '\'' && !quoted) {
      return trim(text.substr(0, i));
    }
  }
  return text;
}

// Keeps the part of `text` that `part` views, in place.
void keepPart(std::string& text, std::string_view part) {
  const auto start = static_cast<std::size_t>(part.data() - text.data());
  text.erase(start + part.size());
  text.erase(0, start);
}

// The next physical line of the file being read, without its line end (LF or CR LF).
bool nextPhysicalLine(SourceEntry& entry, std::string_view& line) {
  if (entry.next >= entry.content.size()) return false;
  const std::string_view rest = std::string_view(entry.content).substr(entry.next);
  const std::size_t end = std::min(rest.find('\n'), rest.size());
  line = rest.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  entry.next += end + 1;
  ++entry.lineNumber;
  return true;
}

// The line state for the text in line.text.
void setLine(LineState& line) {
  line.scan = 1;
  line.lineEnd = line.text.size();
  line.statementEnd = line.lineEnd;
}

// Joins continuation lines: while the line ends in "_", the next physical line of the
// same file, trimmed, takes the place of the "_".
void joinContinuations(SourceEntry& entry, std::string& text) {
  while (!text.empty() && text.back() == '_') {
    std::string_view next;
    if (!nextPhysicalLine(entry, next)) next = {};
    text.pop_back();
    text.append(trim(next));
    keepPart(text, stripComment(text));
  }
}

bool isInlineAssemblyEnd(std::string_view line) {
  constexpr std::string_view kEnd = "END ASM";
  for (std::size_t at = 0; at + kEnd.size() <= line.size(); ++at) {
    std::size_t i = 0;
    while (i < kEnd.size() && assembler::upperCaseOf(line[at + i]) == kEnd[i]) ++i;
    if (i == kEnd.size()) return true;
  }
  return false;
}

}  // namespace

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool hasWordAt(std::string_view text, std::size_t at, std::string_view upperWord) {
  if (at > text.size() || text.size() - at < upperWord.size()) return false;
  for (std::size_t i = 0; i < upperWord.size(); ++i) {
    if (assembler::upperCaseOf(text[at + i]) != upperWord[i]) return false;
  }
  return true;
}

char upperAt(const LineState& line, std::size_t position) {
  return assembler::upperCaseOf(line.text[position - 1]);
}

bool openMainSource(CompileState& state, const std::string& name) {
  auto content = state.sourceFiles->read(name);
  if (!content) return false;
  state.fileStack.clear();
  pushSource(state, name, std::move(*content));
  return true;
}

void rewindMainSource(CompileState& state) {
  state.fileStack.resize(1);
  state.fileStack.front().next = 0;
  state.fileStack.front().lineNumber = 0;
}

// A source is read as bytes; a UTF-8 byte-order mark, which many editors write at the
// start of a file, is no part of its first line.
void pushSource(CompileState& state, const std::string& name, std::string content) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (std::string_view(content).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    content.erase(0, kByteOrderMark.size());
  }
  SourceEntry entry;
  entry.name = name.substr(0, kMaxFileNameLength);
  entry.content = std::move(content);
  state.fileStack.push_back(std::move(entry));
}

bool readNextLine(CompileState& state) {
  for (;;) {
    std::string_view physical;
    if (!nextPhysicalLine(state.fileStack.back(), physical)) {
      if (state.fileStack.size() == 1) {
        state.endOfSource = true;
        return false;
      }
      state.fileStack.pop_back();
      continue;
    }
    if (state.inlineAssembly && !isInlineAssemblyEnd(physical)) {
      emit(state, physical);
      continue;
    }
    // The line is built in the room of the previous one.
    std::string& text = state.line.text;
    text.assign(stripComment(physical));
    if (text.empty()) {
      setLine(state.line);
      continue;
    }
    ++state.counters.sourceLines;
    joinContinuations(state.fileStack.back(), text);
    std::optional<std::string> overflowing;
    if (text.front() != '$') overflowing = state.macros.substitute(text);
    if (text.find('\t') != std::string::npos) std::replace(text.begin(), text.end(), '\t', ' ');
    setLine(state.line);
    if (overflowing) fail(state, messages::macroTooLong(*overflowing));
    if (!hasWordAt(state.line.text, 0, "REM ")) return true;
  }
}

void findStatementEnd(CompileState& state) {
  LineState& line = state.line;
  line.statementEnd = line.lineEnd;
  if (line.scan >= line.lineEnd || startsWithData(line.text)) return;
  const std::size_t colon = line.text.find(':', line.scan - 1);
  if (colon == std::string::npos) return;
  bool quoted = false;
  for (std::size_t pos = line.scan; pos <= line.lineEnd; ++pos) {
    const char c = line.text[pos - 1];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ':' && !quoted) {
      line.statementEnd = pos;
      return;
    }
  }
  if (quoted) setError(state, std::string(messages::kMissingCloseQuote));
}

std::string readRestOfStatement(CompileState& state) {
  LineState& line = state.line;
  std::string rest;
  if (line.scan <= line.statementEnd) {
    std::size_t end = line.statementEnd;
    if (line.text[end - 1] == ':') --end;
    if (end >= line.scan) rest = line.text.substr(line.scan - 1, end - line.scan + 1);
  }
  skipRestOfStatement(state);
  return rest;
}

void skipRestOfStatement(CompileState& state) {
  state.line.scan = std::max(state.line.scan, state.line.statementEnd + 1);
}

}  // namespace tarn::frontend
