/*
 * Turns the command line's words into LinkOptions. Plain words become inputs, words with a leading
 * "-" set options, and a word with a leading "@" is replaced by the words of a response file,
 * which go through the same parser at that point. The parser writes straight into the caller's
 * options, so list entries keep the order of the words and a repeated single-valued option keeps
 * its last value. Default libraries are added only after all words are read, so the option that
 * turns them off works at any position.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "linker.h"

namespace tarn::link {
namespace {

std::string upper(std::string text) {
  // The lambda takes unsigned char because toupper is undefined for negative values, which a plain
  // char above 0x7F can be.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The words of a response file: one per line, or several separated by blanks, each
// optionally in double quotes.
std::vector<std::string> responseFileWords(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LinkError("cannot open response file " + path);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[at]))) {
      ++at;
      continue;
    }
    std::string word;
    bool quoted = false;
    // Quotes are dropped and may open in mid-word, so -LIBPATH:"C:\a b" becomes the one word
    // -LIBPATH:C:\a b. An unclosed quote runs to the end of the text.
    while (at < text.size() && (quoted || !std::isspace(static_cast<unsigned char>(text[at])))) {
      if (text[at] == '"') {
        quoted = !quoted;
      } else {
        word += text[at];
      }
      ++at;
    }
    words.push_back(std::move(word));
  }
  return words;
}

void addDefaultLibraries(const std::string& directory, std::vector<std::string>& libraries) {
  std::error_code error;
  std::vector<std::string> found;
  // With the error code passed in, a directory that cannot be opened adds no libraries instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (entry.path().extension() == ".lib") found.push_back(entry.path().string());
  }
  // Directory order is unspecified; sorting makes the library order repeatable.
  std::sort(found.begin(), found.end());
  libraries.insert(libraries.end(), found.begin(), found.end());
}

class CommandLineParser {
 public:
  explicit CommandLineParser(LinkOptions& options) : options_(options) {}

  void parse(const std::vector<std::string>& words, int depth) {
    for (const auto& word : words) {
      if (word.starts_with('@')) {
        // Stops a response file that names itself from recursing without end. The command line is
        // depth 0.
        if (depth > 8) throw LinkError("response files nested too deeply");
        parse(responseFileWords(word.substr(1)), depth + 1);
      } else if (word.starts_with('-')) {
        option(word.substr(1));
      } else {
        options_.inputs.push_back(word);
      }
    }
  }

  bool noDefaultLibraries = false;

 private:
  void option(const std::string& text) {
    // Only the first colon splits, so OUT:C:\a.exe keeps C:\a.exe as its value. Without a colon
    // the whole text is the name.
    const auto colon = text.find(':');
    const std::string name = upper(text.substr(0, colon));
    const std::string value = colon == std::string::npos ? "" : text.substr(colon + 1);
    if (name == "SUBSYSTEM") {
      // Anything after a comma is dropped: "console,6.0" selects CONSOLE.
      subsystem(upper(value.substr(0, value.find(','))));
    } else if (name == "OUT") {
      options_.output = value;
    } else if (name == "ENTRY") {
      options_.entry = value;
    } else if (name == "LIBPATH") {
      options_.libraryPaths.push_back(value);
    } else if (name == "DEFAULTLIB") {
      options_.defaultLibraries.push_back(value);
    } else if (name == "NODEFAULTLIB") {
      noDefaultLibraries = true;
    } else if (name == "FIXED") {
      options_.relocatable = false;
    } else if (name != "NOLOGO" && name != "MACHINE" && name != "SAFESEH") {
      throw LinkError("unknown option -" + text);
    }
  }

  void subsystem(const std::string& value) {
    if (value == "CONSOLE") {
      options_.subsystem = kSubsystemConsole;
    } else if (value == "WINDOWS") {
      options_.subsystem = kSubsystemWindows;
    } else {
      throw LinkError("unknown subsystem " + value + " (CONSOLE or WINDOWS)");
    }
  }

  LinkOptions& options_;
};

}  // namespace

LinkOptions parseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& homeLibraries) {
  LinkOptions options;
  CommandLineParser parser(options);
  parser.parse(arguments, 0);
  if (options.inputs.empty()) throw LinkError("no input files");
  if (!parser.noDefaultLibraries) {
    // Appended last, so the directories given on the command line come before it in the list.
    options.libraryPaths.push_back(homeLibraries);
    addDefaultLibraries(homeLibraries, options.defaultLibraries);
  }
  return options;
}

}  // namespace tarn::link
