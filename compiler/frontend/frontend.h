// The front end as other rooms see it: the compile state they share, the reader and the
// lexer that hand them statements and tokens, the directives, the program's
// declarations, the names generated for it, the skeleton of every generated program,
// the statement table families register into, and where source files come from.
#pragma once

#include "compile_state.h"
#include "declarations.h"
#include "directives.h"
#include "generated_names.h"
#include "lexer.h"
#include "reader.h"
#include "skeleton.h"
#include "source_files.h"
#include "statements.h"
