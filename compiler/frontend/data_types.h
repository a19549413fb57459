// The data-type table: one entry per built-in type and object type (the embedded table
// data_types.txt), and one more per user type as its TYPE or OBJECT definition ends.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarn::frontend {

struct DataType {
  std::string name;         // upper case
  std::uint32_t size = 0;   // bytes of one value, as the runtime lays it out
  std::string kind;         // data-definition word of a variable; "TYPE" for a user type
  std::string arrayMarker;  // "A" when arrays of the type may be declared
  std::string extra;        // second data definition after the variable's own line

  bool allowsArrays() const { return arrayMarker == "A"; }
};

// The ten type words. Their order gives the element type code of an array descriptor.
inline constexpr std::array<std::string_view, 10> kTypeWords{
    "STRING", "DOUBLE", "SINGLE", "REAL10", "LONG", "BYTE", "WORD", "SHORT", "DWORD", "INT64"};

// The element type code of an array of `type`: its position among the type words, or
// 255 for any other type.
std::uint8_t elementTypeCode(std::string_view type);

bool isTypeWord(std::string_view type);

class DataTypeTable {
 public:
  // The embedded table (data_types.txt).
  DataTypeTable();
  // A table in the same line format: name;size;kind;array marker[;extra].
  explicit DataTypeTable(std::string_view table);

  // The first entry of that exact name, or nullptr.
  const DataType* find(std::string_view name) const;

  // Appends name;size;TYPE;A.
  void addUserType(const std::string& name, std::uint32_t size);
  // Drops the user types (a new generating pass starts with the built-in ones).
  void resetUserTypes();

 private:
  void add(DataType type);

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };

  std::vector<DataType> types_;
  std::size_t builtinCount_ = 0;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

}  // namespace tarn::frontend
