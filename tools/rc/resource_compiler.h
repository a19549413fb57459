// tarnrc: the resource scripts tarn writes (rsrc.rc), compiled straight to the COFF
// resource object the linker takes (rsrc.obj), without an intermediate .res file.
//
// A script line, as the compiler writes it:
//   NAME TYPE MOVEABLE PURE LOADONCALL DISCARDABLE "FILE"
// NAME is a number (a numbered resource) or a word (a named one, stored upper-cased);
// TYPE is ICON, CURSOR, BITMAP, RCDATA, a number (21 animated cursor, 24 manifest) or
// another word (WAVE, AVI, TYPELIB: a type of that name); FILE has every "\" doubled.
// The memory words may come in any order or be left out; the Win32 resource section
// has no place for them. Blank lines are skipped; anything else is an error with its
// line number.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::rc {

class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A resource type or name: a 16-bit number, or a string when `text` is not empty.
struct ResourceId {
  std::uint16_t number = 0;
  std::string text;

  bool operator<(const ResourceId& other) const;
  bool operator==(const ResourceId& other) const = default;
};

// One entry of the resource tree, in US English (language 0x409) as resource
// compilers use by default.
struct Resource {
  ResourceId type;
  ResourceId name;
  std::vector<std::uint8_t> data;
};

using FileReader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string&)>;

// The resources of a script; icon and cursor files become one resource per image and
// a group resource under the given name. Throws ResourceError
// "SCRIPT(LINE): error: TEXT".
std::vector<Resource> compileScript(std::string_view script, const std::string& scriptName,
                                    const FileReader& readFile);

// The COFF object of the resources: the directory tree in .rsrc$01, the data in
// .rsrc$02, tied by relocations relative to the image base.
std::vector<std::uint8_t> resourceObject(const std::vector<Resource>& resources);

}  // namespace tarn::rc
