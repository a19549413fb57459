/*
 * Runs the optimizing steps over a listing in a fixed order (constant folding, constant branches,
 * dead code) and writes the surviving lines with a header and indentation. optimizeListing works
 * on text alone and stops at the first error, while runOptimizer adds the file handling and turns
 * the outcome into an exit code. Steps pass on the listing and a vector of removal flags, one per
 * line, which fit only the listing they were made for. The last flags are applied while the result
 * is written, without another reading.
 */
#include "optimizer.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "constants.h"
#include "system_libraries.h"

namespace tarn::optim {
namespace {

constexpr std::size_t kIndent = 2;
constexpr std::string_view kLineEnd = "\r\n";

std::string listingText(const Listing& listing, const std::vector<bool>& removed) {
  std::string text;
  for (std::size_t i = 0; i < listing.size(); ++i) {
    // An empty vector means that nothing was removed; otherwise it must hold an entry for each
    // line.
    if (!removed.empty() && removed[i]) continue;
    text.append(listing[i].text).append(kLineEnd);
  }
  return text;
}

// How a line moves the indentation: the blocks it closes before it and opens after it.
struct Indentation {
  int before = 0;
  int after = 0;
};

Indentation indentation(const Line& line) {
  Indentation change;
  if (line.assembly || line.statements.empty()) return change;
  const Statement& first = line.statements.front();
  const std::string keyword = first.keyword();
  // Without tokens the index wraps round to the largest value, for which word() returns an empty
  // string.
  const std::string last = first.word(first.tokens.size() - 1);
  // An IF opens a block only when THEN ends the line: "IF a THEN" does, "IF a THEN PRINT" does
  // not. TYPE and OBJECT open one only as two tokens, as in "TYPE Point".
  const bool opens = keyword == "SUB" || keyword == "FUNCTION" || keyword == "FOR" ||
                     keyword == "DO" || keyword == "WHILE" || keyword == "SELECT" ||
                     keyword == "WITH" || keyword == "CREATE" || keyword == "THREAD" ||
                     ((keyword == "TYPE" || keyword == "OBJECT") && first.tokens.size() == 2) ||
                     (keyword == "IF" && last == "THEN" && line.statements.size() == 1);
  // A bare END has one token and closes nothing; "END IF" has two and does.
  const bool closes = (keyword == "END" && first.tokens.size() > 1) || keyword == "NEXT" ||
                      keyword == "LOOP" || keyword == "WEND";
  const bool between = keyword == "ELSE" || keyword == "ELSEIF" || keyword == "CASE";
  if (opens) change.after = 1;
  if (closes) change.before = -1;
  // The line steps out and its body steps back in: inside a block at depth 2, ELSE is written at
  // depth 1 and the next line at 2 again.
  if (between) change = {-1, 1};
  return change;
}

std::string savText(const Listing& listing, const std::vector<bool>& removed,
                    const std::vector<std::string>& header) {
  std::string text;
  for (const std::string& line : header) text.append("' ").append(line).append(kLineEnd);
  int depth = 0;
  for (std::size_t i = 0; i < listing.size(); ++i) {
    if (removed[i]) continue;
    const Line& line = listing[i];
    const Indentation change = indentation(line);
    // Clamped because a surplus closing line would make the depth negative, and the cast below
    // would turn that into a huge count of blanks.
    depth = std::max(0, depth + change.before);
    if (!line.assembly) text.append(static_cast<std::size_t>(depth) * kIndent, ' ');
    text.append(line.text).append(kLineEnd);
    depth = std::max(0, depth + change.after);
  }
  return text;
}

void addSection(std::vector<std::string>& header, const std::string& title,
                const std::vector<std::string>& notes) {
  if (notes.empty()) return;
  header.push_back(title);
  for (const std::string& note : notes) header.push_back("  " + note);
}

}  // namespace

std::variant<std::string, ListingError> optimizeListing(std::string_view text,
                                                        const ExportCheck& exports) {
  auto read = readListing(text);
  if (auto* error = std::get_if<ListingError>(&read)) return *error;
  Listing listing = std::move(std::get<Listing>(read));
  const std::vector<std::string> folded = foldConstants(listing);

  // A step that changed the text has the next one read it again, so that tokens and
  // positions are fresh.
  if (!folded.empty()) {
    read = readListing(listingText(listing, {}));
    if (auto* error = std::get_if<ListingError>(&read)) return *error;
    listing = std::move(std::get<Listing>(read));
  }
  // Created after the possible second reading, so that its size matches the listing the next step
  // gets.
  std::vector<bool> removed(listing.size(), false);
  const std::vector<std::string> branches = removeConstantBranches(listing, removed);
  if (!branches.empty()) {
    read = readListing(listingText(listing, removed));
    if (auto* error = std::get_if<ListingError>(&read)) return *error;
    listing = std::move(std::get<Listing>(read));
  }
  auto dead = findDeadCode(listing, exports);
  if (auto* error = std::get_if<ListingError>(&dead)) return *error;
  // A reference into the variant, which therefore has to outlive the call to savText. Its flags
  // index the current listing, so the listing must not change in between.
  const Removal& removal = std::get<Removal>(dead);

  // The two adjacent literals join into one string, so the header starts with a single entry,
  // which savText writes as one comment line.
  std::vector<std::string> header{
      "Written by tarnoptim for the second pass of tarn -O; the "
      "program's own source is unchanged."};
  addSection(header, "Constant expressions folded in:", folded);
  addSection(header, "IF blocks with a constant condition:", branches);
  addSection(header, "Never used, removed (procedures and declarations by name):", removal.notes);
  return savText(listing, removal.removed, header);
}

int runOptimizer(const std::string& base, const std::string& home, std::ostream& out) {
  const std::string listingName = base + ".tmp";
  const std::string savName = base + ".sav";
  std::remove(savName.c_str());
  std::ifstream input(listingName, std::ios::binary);
  if (!input) {
    out << "tarnoptim: cannot read " << listingName << '\n';
    return 1;
  }
  std::ostringstream content;
  // An empty file sets the failure flag of the content stream, but str() still gives an empty
  // text, which is then read as a listing.
  content << input.rdbuf();
  const auto result = optimizeListing(content.str(), systemExports(home));
  if (const auto* error = std::get_if<ListingError>(&result)) {
    out << "tarnoptim: " << listingName << " line " << error->line << ": " << error->message
        << '\n';
    return 1;
  }
  // Binary mode, since text mode on Windows would expand the "\n" of kLineEnd and leave "\r\r\n"
  // in the file.
  std::ofstream output(savName, std::ios::binary | std::ios::trunc);
  output << std::get<std::string>(result);
  // Closed before the test because buffered text may fail to reach the disk only now; a partly
  // written file is then deleted.
  output.close();
  if (!output) {
    std::remove(savName.c_str());
    out << "tarnoptim: cannot write " << savName << '\n';
    return 1;
  }
  return 0;
}

}  // namespace tarn::optim
