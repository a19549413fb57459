// The front end as other rooms see it: the compile state they share, the reader and the
// lexer that hand them statements and tokens, the directives, the program's
// declarations, the names generated for it, the skeleton of every generated program,
// the statement table families register into, where source files come from, the
// command table's templates and the named machine-code lines of generated code.
#pragma once

#include "code_snippets.h"
#include "command_table.h"
#include "compile_state.h"
#include "declarations.h"
#include "directives.h"
#include "generated_names.h"
#include "lexer.h"
#include "reader.h"
#include "skeleton.h"
#include "source_files.h"
#include "statements.h"
