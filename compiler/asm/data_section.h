// Data definitions: "name type initialisers" lines of .DATA and .DATA?, the member
// labels of the built-in record types and the templates of user types.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assembler.h"
#include "name_map.h"
#include "object_module.h"

namespace tarn::assembler {

class DataSection {
 public:
  explicit DataSection(ObjectModule& module) : module_(module) {}

  // Assembles one data definition into .data; returns the error message or an empty
  // view.
  std::string_view define(std::string_view line);

  void beginUserType(std::string_view name);
  void endUserType();
  void setInstanceListener(Assembler::InstanceListener listener) {
    listener_ = std::move(listener);
  }
  // Forgets the user types (the listener stays).
  void reset();

 private:
  struct Member {
    std::string name;  // after the type's name and "."
    uint32_t offset;
  };
  struct UserType {
    std::string name;
    std::vector<uint8_t> bytes;
    std::vector<Member> members;
  };
  // The user type being defined: where its data starts and what its lines defined.
  struct OpenType {
    std::string name;
    size_t dataStart = 0;
    size_t symbolCount = 0;
    size_t relocationCount = 0;
    std::vector<Member> members;      // full names and .data offsets of items and labels
    std::vector<std::string> labels;  // member labels made inside the block
  };

  std::string_view defineNumbers(std::string_view initialisers, int itemSize);
  std::string_view defineStrings(std::string_view initialisers);
  std::string_view defineReal(std::string_view initialiser, int size);
  void defineInstance(std::string_view name, const UserType& type);
  void defineItem(std::string_view name, NameId id, uint32_t offset);
  void addLabel(std::string name, uint32_t offset);

  ObjectModule& module_;
  NameTable<UserType> userTypes_;  // by upper-case name
  std::optional<OpenType> open_;
  Assembler::InstanceListener listener_;
};

}  // namespace tarn::assembler
