// File-system statements: deleting, copying, moving and renaming files, changing,
// making and removing directories, and saving a resource of the program to a file.
//
// Names reach the system as the zero-terminated text at esi: every string value the
// language makes (literals, variables, results of string functions, concatenations)
// ends with a 0 byte.
#include <string_view>
#include <utility>

#include "statements_common.h"
#include "statements_simple.h"

namespace tarn::codegen {
namespace {

// Statements of one name, each a template of the command table.
constexpr std::pair<std::string_view, std::size_t> kNameStatements[] = {
    {"CHDIR", 8},                  // change the current directory
    {"KILL", 9},                   // delete a file
    {"DELETE", 9}, {"MKDIR", 13},  // create a directory
    {"RMDIR", 18},                 // remove an empty directory
};

// Statements of a source and a target name (the source in tw5, the target in esi).
constexpr std::pair<std::string_view, std::size_t> kPairStatements[] = {
    {"COPY", 17},  // copy a file, replacing the target
    {"MOVE", 16},  // move or rename a file
    {"RENAME", 16},
};

constexpr std::size_t kExtractTemplate = 41;  // resource named by esi into the RAM at bufaddr
constexpr std::size_t kSaveTemplate = 43;     // the RAM at bufaddr into the file named by esi

void pairStatement(frontend::CompileState& state, std::size_t templateNumber) {
  ExpressionCompiler& x = expressions(state);
  x.compileString();
  emit(state, "mov tw5,esi");
  stmt::expectComma(state);
  x.compileString();
  stmt::invoke(state, templateNumber);
}

// EXTRACTRESOURCE resource, file: the resource goes into a fresh temporary, which is
// kept on the stack while the file name is compiled (that may take temporaries of its
// own), then saved to the file; the temporary is made small again afterwards.
void extractResource(frontend::CompileState& state) {
  stmt::resourceName(state);
  emit(state, "call sbufaddr");
  emit(state, "push bufaddr");
  emit(state, "invoke bufinit,bufaddr,59");
  stmt::invoke(state, kExtractTemplate);
  stmt::expectComma(state);
  expressions(state).compileString();
  emit(state, "pop bufaddr");
  stmt::invoke(state, kSaveTemplate);
  emit(state, "invoke bufinit,bufaddr,59");
}

}  // namespace

void registerFileStatements(frontend::StatementTable& table) {
  for (const auto& [keyword, number] : kNameStatements) {
    table.keywords[std::string(keyword)] = [number = number](frontend::CompileState& state) {
      expressions(state).compileString();
      stmt::invoke(state, number);
    };
  }
  for (const auto& [keyword, number] : kPairStatements) {
    table.keywords[std::string(keyword)] = [number = number](frontend::CompileState& state) {
      pairStatement(state, number);
    };
  }
  table.keywords["EXTRACTRESOURCE"] = extractResource;
}

}  // namespace tarn::codegen
