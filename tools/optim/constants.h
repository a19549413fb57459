// Constant expressions and constant conditions, changed only where the program computes
// exactly the same: runs of integer literals joined by one and the same operator (+, -
// or *), which both precedence modes evaluate from the left, whose value and every step
// on the way are exact integers that fit a LONG; and IF blocks whose condition is an
// integer literal.
#pragma once

#include <string>
#include <vector>

#include "listing.h"

namespace tarn::optim {

// Folds the literal runs that stand as a whole value: the whole right side of an
// assignment or CONST to a numeric name, or a parenthesised group that an arithmetic
// operator works on. Returns one note per folded statement.
std::vector<std::string> foldConstants(Listing& listing);

// Removes the branches of IF blocks with an integer-literal condition that can never
// run (and one-line IF 0 THEN statements without ELSE), and the IF, ELSE and END IF
// lines around a branch that always runs. A branch goes
// only when nothing in it is needed at compile time (labels, declarations, DATA). Marks
// the lines in `removed`; returns one note per block.
std::vector<std::string> removeConstantBranches(Listing& listing, std::vector<bool>& removed);

}  // namespace tarn::optim
