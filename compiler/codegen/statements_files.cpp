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
constexpr std::pair<std::string_view, Template> kNameStatements[] = {
    {"CHDIR", Template::SetCurrentDirectory},  // change the current directory
    {"KILL", Template::DeleteFile},            // delete a file
    {"DELETE", Template::DeleteFile},
    {"MKDIR", Template::CreateDirectory},  // create a directory
    {"RMDIR", Template::RemoveDirectory},  // remove an empty directory
};

// Statements of a source and a target name (the source in tw5, the target in esi).
constexpr std::pair<std::string_view, Template> kPairStatements[] = {
    {"COPY", Template::CopyFile},  // copy a file, replacing the target
    {"MOVE", Template::MoveFile},  // move or rename a file
    {"RENAME", Template::MoveFile},
};

void pairStatement(frontend::CompileState& state, Template name) {
  ExpressionCompiler& x = expressions(state);
  x.compileString();
  emit(state, "mov tw5,esi");
  stmt::expectComma(state);
  x.compileString();
  stmt::invoke(state, name);
}

// EXTRACTRESOURCE resource, file: the resource goes into a fresh temporary, which is
// kept on the stack while the file name is compiled (that may take temporaries of its
// own), then saved to the file; the temporary is made small again afterwards.
void extractResource(frontend::CompileState& state) {
  stmt::resourceName(state);
  emit(state, "call sbufaddr");
  emit(state, "push bufaddr");
  emit(state, "invoke bufinit,bufaddr,59");
  stmt::invoke(state, Template::ExtractToBuffer);
  stmt::expectComma(state);
  expressions(state).compileString();
  emit(state, "pop bufaddr");
  stmt::invoke(state, Template::SaveBuffer);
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
