// Removal of what the program never uses: procedures nobody calls (with their DECLARE
// lines), library declarations nobody calls, TYPEs, constants and variables nobody
// names. A piece survives when any live part of the program mentions its name anywhere
// (code, string literal, assembly text: this covers CODEPTR, CALLBACK, CREATETHREAD,
// event-handler assignments and run-time look-ups by name), when a name it may declare
// is used elsewhere before the program itself declares that name, or when removing it
// could change anything else (DATA items, directives, run-time binding of a library
// that may be missing, externally visible procedures).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "listing.h"

namespace tarn::optim {

// True when the library certainly exports the function, so that binding it at run
// time cannot fail and an unused declaration of it can go.
using ExportCheck = std::function<bool(const std::string& library, const std::string& function)>;

struct Removal {
  std::vector<bool> removed;       // per line of the listing
  std::vector<std::string> notes;  // one line per removed piece, for the .sav header
};

// Finds the lines that can go; a listing whose procedure blocks do not pair up is an
// error.
std::variant<Removal, ListingError> findDeadCode(const Listing& listing,
                                                 const ExportCheck& exports);

}  // namespace tarn::optim
