// tarnoptim, the optimizer of the compiler's optimizing mode: reads the listing base +
// ".tmp" that the first pass wrote and writes base + ".sav", the BASIC source the second
// pass compiles. It never touches the user's own source.
//
// What it does, each step keeping the program's behaviour exactly:
//  - folds runs of integer literals joined by one operator where the value is exact;
//  - drops the branches of IF blocks whose condition is an integer literal;
//  - removes procedures, library declarations, TYPEs, constants and variables that
//    nothing uses (see dead_code.h for what counts as a use and what always stays).
// The .sav is readable: a header of comment lines says what changed, and the lines are
// indented by their blocks.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "dead_code.h"
#include "listing.h"

namespace tarn::optim {

// The text of the .sav for a listing, or why the listing cannot be read.
std::variant<std::string, ListingError> optimizeListing(std::string_view listing,
                                                        const ExportCheck& exports);

// The whole tool: base + ".tmp" in, base + ".sav" out, with the import libraries of
// `home` (the compiler's home directory, ending in a separator, or empty). Any old .sav
// is deleted first, so that a failure leaves none. Messages go to `out`; returns the
// exit code (0 written, 1 not).
int runOptimizer(const std::string& base, const std::string& home, std::ostream& out);

}  // namespace tarn::optim
