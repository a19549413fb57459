// The data-type table: one entry per built-in type and object type (the embedded table
// data_types.txt), and one more per user type as its TYPE or OBJECT definition ends.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarn::frontend {

// The built-in value types, in the order that gives the element type code of an array
// descriptor, then VARIANT and every other type (object types and user types).
enum class BasicType : std::uint8_t {
  String,
  Double,
  Single,
  Real10,
  Long,
  Byte,
  Word,
  Short,
  Dword,
  Int64,
  Variant,
  Other,
};

// The word and the size in bytes of each built-in type, in enum order.
struct BasicTypeInfo {
  std::string_view word;
  std::uint32_t size;
};
inline constexpr std::array<BasicTypeInfo, 10> kTypeWords{{{"STRING", 28},
                                                           {"DOUBLE", 8},
                                                           {"SINGLE", 4},
                                                           {"REAL10", 10},
                                                           {"LONG", 4},
                                                           {"BYTE", 1},
                                                           {"WORD", 2},
                                                           {"SHORT", 2},
                                                           {"DWORD", 4},
                                                           {"INT64", 8}}};

// The basic type a type name stands for (upper case, as declared).
BasicType basicTypeOf(std::string_view name);

// The element type code of an array of `type`: its position among the type words, or
// 255 for any other type.
std::uint8_t elementTypeCode(BasicType type);

// One of the ten type words.
bool isTypeWord(BasicType type);
bool isInteger(BasicType type);   // BYTE, WORD, SHORT, DWORD, LONG, INT64
bool isFloating(BasicType type);  // SINGLE, DOUBLE, REAL10
bool isNumeric(BasicType type);
// A DOUBLE or INT64 value travels as two dwords.
bool takesTwoDwords(BasicType type);

// The type of a variable, array element, member, parameter or result: its name as
// declared (a type word, an object type or a user type) and the basic type it is, found
// once when the name is given.
class TypeName {
 public:
  TypeName() = default;
  TypeName(std::string name) : text_(std::move(name)), basic_(basicTypeOf(text_)) {}
  TypeName(const char* name) : TypeName(std::string(name)) {}

  const std::string& text() const { return text_; }
  BasicType basic() const { return basic_; }
  bool empty() const { return text_.empty(); }

  bool operator==(BasicType type) const { return basic_ == type; }
  bool operator!=(BasicType type) const { return basic_ != type; }
  bool operator==(const TypeName& other) const { return text_ == other.text_; }
  bool operator!=(const TypeName& other) const { return text_ != other.text_; }

 private:
  std::string text_;
  BasicType basic_ = BasicType::Other;
};

// The words the compiler acts on among the data-definition words: the assembler's
// storage words and the object kinds of the data-type table, the words of a user type,
// a string member, an array and a compiler data item, and the empty field. ORDER
// kDataWords (data_types.cpp)
enum class DataKind : std::uint8_t {
  None,      // "-": no word (arrays, labels, procedures)
  Unlisted,  // "X": a compiler data item or runtime variable
  Type,      // a user type
  Db,        // a fixed-length string member of a user type
  Byte,
  Word,
  Dword,
  Qword,
  Tbyte,
  Ram,  // a text descriptor
  Array,
  File,
  Memory,
  List,
  Date,
  Node,
  Rect,
  Variant,
  Registry,
  Socket,
  Sqlite,
  Timer,
  Font,
  Menu,
  FileDialog,
  Window,
  Bitmap,
  Other,  // any other word of the table, kept as text
};

// The data-definition word of a variable or member: what the data-type table's third
// column gives its type. The words the compiler knows are held by their kind; any other
// word of the table keeps its text (a small number that names it). The text is made
// only where the word is written: the data lines, the symbol listing.
class DataWord {
 public:
  DataWord() = default;
  DataWord(DataKind kind) : kind_(kind) {}
  // The word of the text: "" and "-" are None.
  DataWord(std::string_view text);
  DataWord(const char* text) : DataWord(std::string_view(text)) {}

  DataKind kind() const { return kind_; }
  std::string_view text() const;

  bool operator==(DataKind kind) const { return kind_ == kind; }
  bool operator==(const DataWord& other) const = default;

 private:
  DataKind kind_ = DataKind::None;
  std::uint16_t other_ = 0;  // DataKind::Other: the word's number among the other words
};

struct DataType {
  std::string name;            // upper case
  std::uint32_t size = 0;      // bytes of one value, as the runtime lays it out
  DataWord kind;               // data-definition word of a variable; Type for a user type
  bool arraysAllowed = false;  // arrays of the type may be declared (marker "A")
  std::string extra;           // second data definition after the variable's own line

  bool allowsArrays() const { return arraysAllowed; }
};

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
