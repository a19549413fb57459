// Small records with 32-bit properties at 4 x their position in a word list: RECT (the
// command table's rectangle list) and NODE (DATA, NEXT, PREV, PARENT, CHILDREN); and
// VARIANT, whose TYPE is the 16-bit code at its start.
#include "codegen.h"
#include "expressions_internal.h"
#include "frontend.h"
#include "objects_internal.h"

namespace tarn::codegen::objects {
namespace {

const std::vector<std::string> kNodeFields = {"DATA", "NEXT", "PREV", "PARENT", "CHILDREN"};

using WordList = const std::vector<std::string>& (*)(const Member&);

int indexIn(const std::vector<std::string>& words, const std::string& word) {
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (words[k] == word) return static_cast<int>(k);
  }
  return -1;
}

void addWordListMembers(ObjectType& type, WordList words) {
  type.otherStatement = [words](Member& m) {
    const int index = indexIn(words(m), m.word);
    if (index < 0) return false;
    m.integer();
    m.objectInEbx();
    m.store32(4 * index);
    return true;
  };
  type.otherValue = [words](Member& m) {
    const int index = indexIn(words(m), m.word);
    if (index < 0) return false;
    m.load32(4 * index);
    return true;
  };
}

}  // namespace

void addRecordTypes(ObjectTypes& types) {
  addWordListMembers(types.add("RECT"), [](const Member& m) -> const std::vector<std::string>& {
    return m.x.program().commands.rectProperties();
  });
  addWordListMembers(types.add("NODE"),
                     [](const Member&) -> const std::vector<std::string>& { return kNodeFields; });
  types.add("VARIANT")
      .statement("TYPE",
                 [](Member& m) {
                   m.integer();
                   m.objectInEbx();
                   m.store16(0);
                 })
      .value("TYPE", Result::Long, [](Member& m) { m.load32(0); });
}

}  // namespace tarn::codegen::objects
