// The directives: statements whose first word begins with "$".
#pragma once

#include <string>

#include "compile_state.h"
#include "statements.h"

namespace tarn::frontend {

enum class DirectiveOutcome {
  Done,            // executed; the statement loop goes on after the statement
  SkipLine,        // inside a false conditional block: the rest of the line is skipped
  CopyToListing,   // optimizing first pass: the line belongs in the listing file
  StartOptimizing  // $OPTIMIZE on line 1: the pass restarts in optimizing mode
};

// Handles the statement whose first token, already read, begins with "$".
DirectiveOutcome handleDirective(CompileState& state, const StatementTable& statements);

// Declares a resource for the resource script: the file is looked up as given and then
// with the resource directory prefix; "$RESOURCE ... not found" when neither exists.
void declareResource(CompileState& state, const StatementTable& statements, const std::string& name,
                     const std::string& file);

// Reads ON or OFF (any case): 1 or 0. Anything else gives -1 and sets the error text
// token + " invalid argument".
int readOnOff(CompileState& state);

}  // namespace tarn::frontend
