// The tables the compiler carries inside its executable. Each is a plain text file
// in this directory, embedded at build time; the consumers parse them.
#pragma once

#include <string_view>

namespace tarn::tables {

// Line 1 of the banner; a placeholder table so the embedding is exercised from the
// start. The compiler's real tables are added beside it as their consumers arrive.
extern const std::string_view banner;

}  // namespace tarn::tables
