// The symbol table, the data-type table and the command table.
#include "symbols.h"

#include <gtest/gtest.h>

#include "command_table.h"
#include "data_types.h"
#include "tables.h"

namespace {

using tarn::frontend::DataTypeTable;
using tarn::frontend::Origin;
using tarn::frontend::SymbolRecord;
using tarn::frontend::SymbolTable;

TEST(SymbolTable, DeclareChecksNameAndType) {
  SymbolTable table;
  // A successful declare returns no value; a refused one returns the error text, so the tests
  // compare with nullopt.
  EXPECT_EQ(table.declare({"x", "LONG", 4, "DWORD", true}), std::nullopt);
  struct Case {
    SymbolRecord record;
    const char* error;
  };
  // The first x is a LONG, and a second x is refused even with another type. The record with an
  // empty type uses a new name, so that the type is what gets it refused.
  for (const auto& test : {Case{{"", "LONG"}, "NULL symbol"},
                           Case{{"x", "STRING"}, "x already used; try another name"},
                           Case{{"y", ""}, "fatal exception"}}) {
    EXPECT_EQ(table.declare(test.record), std::optional<std::string>(test.error));
  }
  // Names are case-sensitive; empty fields get their defaults.
  ASSERT_EQ(table.declare({"X", "LABEL"}), std::nullopt);
  // The record gave just a name and a type, so the size reads as 0 and the third field as a dash.
  // Finding it also shows that X was not taken for the x declared earlier.
  const SymbolRecord* label = table.lookup("X");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->size, 0u);
  EXPECT_EQ(label->field3, "-");
}

TEST(SymbolTable, RuntimeGlobalsReadAsLongWithoutBeingListed) {
  SymbolTable table;
  // find falls back on the runtime's own names when the program has declared no such symbol. The
  // fallback is case-sensitive and adds no record, which the empty list below confirms.
  const auto hwnd = table.find("hWnd");
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(hwnd->type, "LONG");
  EXPECT_EQ(table.find("hwnd"), nullptr);
  EXPECT_EQ(table.find("undeclared"), nullptr);
  EXPECT_TRUE(table.all().empty());
  // Declared by the program, the name is an ordinary record.
  ASSERT_EQ(table.declare({"hWnd", "STRING", 28, "RAM", true}), std::nullopt);
  // A declared record goes before the runtime global of the same name, so the type changes from
  // LONG to STRING.
  EXPECT_EQ(table.find("hWnd")->type, "STRING");
}

TEST(SymbolTable, ManyNamesStayFoundAcrossGrowthAndPasses) {
  SymbolTable table;
  // The second round declares the same names again, which succeeds only if clear has emptied the
  // name index as well as the records; a leftover entry would give the "already used" error.
  for (int pass = 0; pass < 2; ++pass) {
    table.clear();
    for (int i = 0; i < 5000; ++i) {
      ASSERT_EQ(table.declare({"v" + std::to_string(i), "LONG", 4}), std::nullopt);
    }
    ASSERT_EQ(table.declare({"hWnd", "STRING", 28}), std::nullopt);
    for (int i = 0; i < 5000; ++i) {
      const std::string name = "v" + std::to_string(i);
      ASSERT_NE(table.lookup(name), nullptr) << name;
      // Comparing the record's own name catches an index entry that leads to the wrong record
      // after the table has grown, which a check for null would miss.
      EXPECT_EQ(table.lookup(name)->name, name);
    }
    EXPECT_EQ(table.find("hWnd")->type, "STRING");
    EXPECT_NE(table.find("twC1"), nullptr);  // another runtime global, undeclared
    // lookup sees declared records only, unlike find, so the same runtime global is found on the
    // line above and not here. v5000 is one past the last declared name, v4999.
    EXPECT_EQ(table.lookup("twC1"), nullptr);
    EXPECT_EQ(table.lookup("v5000"), nullptr);
  }
}

TEST(SymbolTable, OrderCountsAndMembers) {
  SymbolTable table;
  // The members of T are declared with another symbol between them, so membersOf has to collect
  // records that are not neighbours and keep their order of declaration.
  ASSERT_EQ(table.declare(SymbolRecord::member("T.x", "LONG", 4, "DWORD", 0), Origin::Compiler),
            std::nullopt);
  ASSERT_EQ(table.declare({"a", "LONG"}), std::nullopt);
  ASSERT_EQ(table.declare(SymbolRecord::member("T.y", "LONG", 4, "DWORD", 4), Origin::Compiler),
            std::nullopt);
  // Tx starts with the same letter as T. Its member must stay out of T's list, so the match has to
  // include the dot and not just the leading text.
  ASSERT_EQ(table.declare(SymbolRecord::member("Tx.z", "LONG", 4, "DWORD", 0), Origin::Compiler),
            std::nullopt);
  std::vector<std::string> names;
  for (const auto& record : table.all()) names.push_back(record.name);
  EXPECT_EQ(names, (std::vector<std::string>{"T.x", "a", "T.y", "Tx.z"}));
  // Counts the three records declared with Origin::Compiler; "a" was declared without an origin
  // and is left out.
  EXPECT_EQ(table.predeclaredCount(), 3u);
  std::vector<std::string> members;
  for (const auto* member : table.membersOf("T")) members.push_back(member->name);
  EXPECT_EQ(members, (std::vector<std::string>{"T.x", "T.y"}));
  table.clear();
  EXPECT_TRUE(table.all().empty());
  // clear must reset this count and the member lists together with the records, or the next pass
  // would start with stale ones.
  EXPECT_EQ(table.predeclaredCount(), 0u);
  EXPECT_TRUE(table.membersOf("T").empty());
}

TEST(SymbolTable, KindsGiveTheListedFields) {
  using tarn::frontend::ProcedureKind;
  SymbolTable table;
  ASSERT_EQ(table.declare(SymbolRecord::label("start", 3)), std::nullopt);
  // A control of the kind LABEL is a variable.
  ASSERT_EQ(table.declare({"caption", "LABEL", 124, "WINDOW", true}), std::nullopt);
  ASSERT_EQ(table.declare(SymbolRecord::array("a", "DOUBLE", 8)), std::nullopt);
  ASSERT_EQ(table.declare(SymbolRecord::member("r.b", "BYTE", 1, "BYTE", 12)), std::nullopt);
  tarn::frontend::Signature function{ProcedureKind::Lib, "INT64", {{"p", "DOUBLE"}, {"q", "RECT"}}};
  // The flag has to be set before the symbol is made from the signature; it is what shows up as
  // "C" in the value field of f below.
  function.cdecl = true;
  ASSERT_EQ(table.declare(SymbolRecord::procedure("f", function)), std::nullopt);
  ASSERT_EQ(table.declare(SymbolRecord::procedure("s", {})), std::nullopt);
  struct Case {
    const char* name;
    bool label;
    tarn::frontend::SymbolFields fields;
  };
  // The four text fields mean different things by kind. For a label the third holds the number
  // given to it, and for a member the value is its offset, 12. For a procedure the size is the
  // number of parameters and the third field lists names and types with a comma after each, so f
  // has size 2 and "p,DOUBLE,q,RECT,", while s without parameters gets 0 and a dash.
  for (const auto& test : {Case{"start", true, {"LABEL", "0", "3", "-"}},
                           Case{"caption", false, {"LABEL", "124", "WINDOW", "A"}},
                           Case{"a", false, {"DOUBLE", "8", "-", "ARRAY"}},
                           Case{"r.b", false, {"BYTE", "1", "BYTE", "12"}},
                           Case{"f", false, {"LIB>INT64", "2", "p,DOUBLE,q,RECT,", "C"}},
                           Case{"s", false, {"SUB", "0", "-", "-"}}}) {
    const SymbolRecord* record = table.lookup(test.name);
    ASSERT_NE(record, nullptr) << test.name;
    EXPECT_EQ(tarn::frontend::isLabel(*record), test.label) << test.name;
    const auto fields = tarn::frontend::fieldsOf(*record);
    EXPECT_EQ(fields.type, test.fields.type) << test.name;
    EXPECT_EQ(fields.size, test.fields.size) << test.name;
    EXPECT_EQ(fields.field3, test.fields.field3) << test.name;
    EXPECT_EQ(fields.value, test.fields.value) << test.name;
  }
  // Three dwords: a DOUBLE takes two.
  EXPECT_EQ(function.argumentDwords(), 3);
}

TEST(DataTypes, TypeWordsComeFirstWithTheirCodes) {
  DataTypeTable table;
  // The embedded table and the basic types agree on every type word and its size.
  std::uint8_t code = 0;
  // The position of a word in kTypeWords is its element type code: the first must give 0, the next
  // 1 and so on. Moving or inserting a word there changes the codes of those after it.
  for (const auto& [word, size] : tarn::frontend::kTypeWords) {
    const auto* type = table.find(word);
    ASSERT_NE(type, nullptr) << word;
    EXPECT_EQ(type->size, size) << word;
    EXPECT_TRUE(type->allowsArrays()) << word;
    const tarn::frontend::BasicType basic = tarn::frontend::basicTypeOf(word);
    EXPECT_EQ(tarn::frontend::elementTypeCode(basic), code++) << word;
  }
  // After the loop the counter equals the number of words, so the codes run from 0 to 9.
  EXPECT_EQ(code, 10);
  // Words without an element code give 255. The lower-case "string" is among them because type
  // words are case-sensitive, and VARIANT is too, although it is a basic type.
  for (const char* other : {"RECT", "INTEGER", "VARIANT", "string"}) {
    EXPECT_EQ(tarn::frontend::elementTypeCode(tarn::frontend::basicTypeOf(other)), 255) << other;
  }
  EXPECT_EQ(tarn::frontend::TypeName("VARIANT").basic(), tarn::frontend::BasicType::Variant);
}

TEST(DataTypes, ObjectTypesHaveTheirRuntimeSizes) {
  DataTypeTable table;
  // Whether arrays are allowed does not follow from the size: RAM and MEMORY both take 28 bytes,
  // yet only RAM allows them.
  const struct {
    const char* name;
    std::uint32_t size;
    bool arrays;
  } cases[] = {{"RAM", 28, true},         {"FILE", 28, true},       {"MEMORY", 28, false},
               {"LIST", 28, false},       {"ARRAY", 84, false},     {"DATE", 28, false},
               {"NODE", 20, true},        {"RECT", 16, true},       {"VARIANT", 16, true},
               {"REGISTRY", 864, false},  {"SOCKET", 32, false},    {"SQLITE", 24, false},
               {"TIMER", 32, false},      {"FONT", 68, true},       {"FORM", 124, true},
               {"BUTTON", 124, true},     {"MENUITEM", 48, false},  {"SYSTRAY", 96, false},
               {"OPENDIALOG", 76, false}, {"FONTDIALOG", 60, false}};
  for (const auto& test : cases) {
    const auto* type = table.find(test.name);
    ASSERT_NE(type, nullptr) << test.name;
    EXPECT_EQ(type->size, test.size) << test.name;
    EXPECT_EQ(type->allowsArrays(), test.arrays) << test.name;
  }
}

TEST(DataTypes, WordsAreKindsAndPrintAsTheTableWritesThem) {
  using tarn::frontend::DataKind;
  using tarn::frontend::DataWord;
  // Every word of the embedded table is a known kind and prints as written.
  for (std::string_view line : tarn::tables::linesOf(tarn::tables::dataTypes)) {
    // The kind is the third field of a line, after name and size, so each line needs at least
    // three fields for this index.
    const std::string_view word = tarn::tables::fieldsOf(line, ';')[2];
    EXPECT_NE(DataWord(word).kind(), DataKind::Other) << word;
    EXPECT_EQ(DataWord(word).text(), word);
  }
  EXPECT_EQ(DataWord("WINDOW"), DataKind::Window);
  // An empty word and the kind None are the same thing, and None prints as a dash, so the empty
  // text does not come back as it was written.
  EXPECT_EQ(DataWord(""), DataKind::None);
  EXPECT_EQ(DataWord(DataKind::None).text(), "-");
  EXPECT_EQ(DataWord(DataKind::Unlisted).text(), "X");
  // Any other word keeps its text; two such words stay apart.
  const DataTypeTable table("T1;4;ZWORD;A\nT2;8;YWORD;-\n");
  const DataWord z = table.find("T1")->kind;
  const DataWord y = table.find("T2")->kind;
  EXPECT_EQ(z, DataKind::Other);
  EXPECT_EQ(z.text(), "ZWORD");
  EXPECT_EQ(y.text(), "YWORD");
  // Words outside the known kinds are compared by their text. Comparing the kind alone would make
  // ZWORD and YWORD equal.
  EXPECT_NE(z, y);
  EXPECT_EQ(z, DataWord("ZWORD"));
}

TEST(DataTypes, UserTypesAreAppendedAndDroppedPerPass) {
  DataTypeTable table("LONG;4;DWORD;A\nPOINT;8;QWORD;-\n");
  // Adding a name the table already has is not refused, but find still returns the earlier entry
  // of 8 bytes, not the 16 given here.
  table.addUserType("POINT", 16);
  table.addUserType("PAIR", 8);
  EXPECT_EQ(table.find("POINT")->size, 8u);  // the first line of a name wins
  ASSERT_NE(table.find("PAIR"), nullptr);
  EXPECT_EQ(table.find("PAIR")->kind, "TYPE");
  EXPECT_TRUE(table.find("PAIR")->allowsArrays());
  // Drops what addUserType appended and keeps the lines the table was built from, so PAIR
  // disappears and POINT stays.
  table.resetUserTypes();
  EXPECT_EQ(table.find("PAIR"), nullptr);
  EXPECT_EQ(table.find("POINT")->size, 8u);
  EXPECT_EQ(table.find("point"), nullptr);
}

TEST(CommandTable, TemplatesToolsAndWordLists) {
  using tarn::frontend::Template;
  tarn::frontend::CommandTable table;
  // The first and last template, and templates on each side of unused lines.
  EXPECT_EQ(table.invoke(Template::SetCurrentDirectory), "invoke SetCurrentDirectoryA,esi");
  EXPECT_EQ(table.invoke(Template::CopyMemory), "invoke RtlMoveMemory,tw1,tw2,tw3");
  EXPECT_EQ(table.invoke(Template::Exit), "invoke ExitProcess,eax");
  EXPECT_EQ(table.invoke(Template::BlockCopy), "invoke RtlMoveMemory,edi,esi,ecx");
  EXPECT_EQ(table.invoke(Template::SocketStart), "invoke WSAStartup,514,ADDR WSAStart");
  EXPECT_EQ(table.invoke(Template::SendTo), "invoke sSENDTO,tw1,tw2,tw3,tw4,tw5");
  EXPECT_EQ(table.resourceCompiler(), "tarnrc");
  EXPECT_EQ(table.resourceConverter(), "");  // tarnrc writes rsrc.obj itself
  EXPECT_EQ(table.linkerPrefix(), "tarnlink -subsystem:");
  EXPECT_EQ(table.rectProperties(), (std::vector<std::string>{"LEFT", "TOP", "RIGHT", "BOTTOM"}));
  // The size is asserted first because the checks below index up to 6. A property's place times
  // four bytes is its offset: 3 gives 12 and 6 gives 24.
  ASSERT_EQ(table.timerProperties().size(), 7u);
  EXPECT_EQ(table.timerProperties()[0], "ENABLED");
  EXPECT_EQ(table.timerProperties()[3], "RESOLUTION");   // at offset 12
  EXPECT_EQ(table.timerProperties()[6], "ONTIMER");      // the handler at offset 24
  EXPECT_EQ(table.dateFields().back(), "MILLISECONDS");  // at offset 14
  EXPECT_EQ(table.invoke(Template::ReceiveFrom), "invoke sRECVFROM,tw1,tw2,tw3,tw4,tw5");
  // A template past the end of a table is empty.
  EXPECT_EQ(tarn::frontend::CommandTable("a\nb\n").invoke(Template::Exit), "invoke ");
}

}  // namespace
