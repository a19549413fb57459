// The resource script rsrc.rc: one line per resource for the resource compiler, the
// program's icon "AppIco" first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarn::driver {

// The script's type word for a file, from the last three characters of its name
// (" BITMAP ", " ICON " ...; " RCDATA " for any other file).
std::string_view resourceTypeWord(std::string_view file);

// name + type word + "MOVEABLE PURE LOADONCALL DISCARDABLE " + the quoted file name with
// every "\" doubled.
std::string resourceLine(const std::string& name, const std::string& file);

class ResourceScript {
 public:
  // Adds the resource's line. The icon "AppIco" goes first, and only the first icon
  // counts: a later one is dropped.
  void add(const std::string& name, const std::string& file);
  // The script as written to rsrc.rc: every line ends with CR LF.
  std::string text() const;
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace tarn::driver
