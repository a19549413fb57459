// GUI objects: the lines of CREATE blocks and of members, and the record layouts the
// generated code shares with the runtime (runtime/gui/records.h).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "golden_fixture.h"
#include "records.h"
#include "tables.h"

namespace {

using tarn::golden::compile;
using tarn::golden::Lines;
using tw::gui::FontRecord;
using tw::gui::MenuItemRecord;
using tw::gui::TrayRecord;
using tw::gui::WindowRecord;

// The main routine of a GUI program: after the window-class set-up, before its end.
Lines guiBody(const std::string& source) {
  const auto run = compile(source);
  EXPECT_EQ(run->error(), "") << source;
  const auto begin = std::find(run->lines.begin(), run->lines.end(), "call wCLASS");
  const auto ret = std::find(run->lines.rbegin(), run->lines.rend(), "ret");
  // Without either marker the result is empty, so nothing below steps from an end iterator.
  if (begin == run->lines.end() || ret == run->lines.rend()) return {};
  // begin + 1 leaves out the call itself. ret.base() points one past the last "ret", so going back
  // 2 leaves out "ret" and the line before it: from call wCLASS, A, B, X, ret the result is A, B.
  return Lines(begin + 1, ret.base() - 2);
}

// The lines `statements` add to a program that declares `declarations` first.
Lines added(const std::string& declarations, const std::string& statements) {
  // Only the length of this body is used: with 10 lines here and 13 in the longer program, the
  // last 3 are returned. That holds as long as the statements append lines and do not change what
  // the declarations produced.
  const Lines before = guiBody(declarations);
  Lines after = guiBody(declarations + statements);
  if (after.size() < before.size()) return after;
  return Lines(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end());
}

std::string at(std::size_t offset) {
  return "[ebx+" + std::to_string(offset) + "]";
}

// eax stored at an offset of the record at ebx.
std::string store(std::size_t offset) {
  // These bytes are the x86 store with a one-byte signed displacement, so this form fits offsets
  // up to 127 only.
  return "db 137,67," + std::to_string(offset);
}

// An event member accepts only the name of a SUB, so the programs that set one start with this
// declaration. The generated label to expect is S$Handler.
const std::string kHandler = "DECLARE SUB Handler\nSUB Handler\nEND SUB\n";

TEST(Gui, CreateBlockOfAFormWithAMenu) {
  const Lines lines = guiBody(kHandler +
                              "CREATE Main AS FORM\n"
                              "  Caption = \"Hi\"\n"
                              "  OnClick = Handler\n"
                              "  CREATE Bar AS MAINMENU\n"
                              "    CREATE Item AS MENUITEM\n"
                              "    END CREATE\n"
                              "  END CREATE\n"
                              "END CREATE\n");
  const Lines form{"lea ebx,Main", "mov twDst,ebx", "call wFORM"};
  // The menu item's parent is the submenu of the menu around it; the form is Main.
  const Lines bar{"push twParent", "lea ebx,Bar",    "mov twDst,ebx", "lea esi,Main",
                  "mov eax,1",     "call wMENUITEM", "pop twParent"};
  // The item reads Bar.HANDLE into its own PARENT before the creator runs, so Bar has to be
  // created first. esi still names Main, the form, not the menu around the item.
  const Lines item{"mov eax,Bar.HANDLE", "mov Item.PARENT,eax", "push twParent",
                   "lea ebx,Item",       "mov twDst,ebx",       "lea esi,Main",
                   "dw 49203",           "call wMENUITEM",      "pop twParent"};
  // Matches an unbroken run of lines. A line slipped into the middle of a part fails the test,
  // while the place of the part in the body is left open.
  const auto find = [&](const Lines& part) {
    return std::search(lines.begin(), lines.end(), part.begin(), part.end()) != lines.end();
  };
  EXPECT_TRUE(find(form));
  EXPECT_TRUE(find(bar));
  EXPECT_TRUE(find(item));
  // Each inner block keeps the window of the block around it as the parent.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "push twParent"), 4);
  // Every push needs its pop, or the stack would be left unbalanced after the block. The count
  // covers the whole body, so it also takes in pairs beyond the one that bar and item each show.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "pop twParent"), 4);
  EXPECT_TRUE(find({"lea ebx,Main", "mov twDst,ebx", "call wSETTEXT"}));
  // The literal 72 has to stay equal to offsetof(WindowRecord, onClick), which the next test
  // expects for the same member of a form. Moving that field means changing this line too.
  EXPECT_TRUE(find({"lea eax,S$Handler", "lea ebx,Main", store(72)}));
}

TEST(Gui, EventMembersFillTheirRecordSlots) {
  const struct {
    const char* member;
    std::size_t offset;
  } cases[] = {
      {"OnClick", offsetof(WindowRecord, onClick)},
      {"OnClose", offsetof(WindowRecord, onClose)},
      {"OnKeyDown", offsetof(WindowRecord, onKeyDown)},
      {"OnKeyUp", offsetof(WindowRecord, onKeyUp)},
      {"OnDblClick", offsetof(WindowRecord, onDblClick)},
      {"OnMouseDown", offsetof(WindowRecord, onMouseDown)},
      {"OnMouseUp", offsetof(WindowRecord, onMouseUp)},
      {"OnPaint", offsetof(WindowRecord, onPaint)},
      {"OnResize", offsetof(WindowRecord, onResize)},
      {"OnShow", offsetof(WindowRecord, onShow)},
      {"OnMessage", offsetof(WindowRecord, onMessage)},
      {"OnMouseMove", offsetof(WindowRecord, onMouseMove)},
  };
  const std::string form = kHandler + "CREATE F AS FORM\nEND CREATE\n";
  for (const auto& c : cases) {
    // The comparison is exact: handler address in eax, record in ebx, then one store. Offsets come
    // from the C++ struct, so a field moved there without the compiler following is caught here.
    EXPECT_EQ(added(form, "F." + std::string(c.member) + " = Handler\n"),
              (Lines{"lea eax,S$Handler", "lea ebx,F", store(c.offset)}))
        << c.member;
  }
  // Menu items and tray icons have records of their own, so their handlers go to other slots than
  // a form's. For a menu item the click handler is kept in itemData.
  const std::string menu = kHandler + "CREATE M AS MENUITEM\nEND CREATE\n";
  EXPECT_EQ(added(menu, "M.OnClick = Handler\n"),
            (Lines{"lea eax,S$Handler", "lea ebx,M", store(offsetof(MenuItemRecord, itemData))}));
  const std::string tray = kHandler + "CREATE T AS SYSTRAY\nEND CREATE\n";
  EXPECT_EQ(added(tray, "T.OnRightClick = Handler\n"),
            (Lines{"lea eax,S$Handler", "lea ebx,T", store(offsetof(TrayRecord, onRightClick))}));
}

TEST(Gui, GeometryIsWrittenThenMovedAndReadAfterARefresh) {
  const std::string form = "DIM n AS LONG\nCREATE F AS FORM\nEND CREATE\n";
  // The new width is in the record before wMOVE is called with the record in twDst. With the two
  // swapped, the call would run while the record still held the old width.
  EXPECT_EQ(added(form, "F.Width = 300\n"),
            (Lines{"mov eax,300", "lea ebx,F", "mov twDst,ebx",
                   store(offsetof(WindowRecord, width)), "call wMOVE"}));
  // ebx is loaded again after wGETRECT, so the read of top does not depend on the call preserving
  // it.
  EXPECT_EQ(added(form, "n = F.Top\n"),
            (Lines{"lea ebx,F", "mov twSrc,ebx", "call wGETRECT", "lea ebx,F",
                   "mov eax," + at(offsetof(WindowRecord, top)), "mov n,eax"}));
}

// The data-type table gives each GUI kind a record of the runtime's size and initial
// values.
TEST(Gui, TypeTableRecordsMatchTheRuntimeLayouts) {
  const std::string table(tarn::tables::dataTypes);
  // The leading newline and the semicolon make the whole type name match at the start of a row.
  // With that newline at 10 and the next at 30, the 19 characters from 11 to 29 are returned. For
  // a type that is not found, npos + 1 wraps to 0 and the first row comes back, so the comparison
  // fails with readable text.
  const auto line = [&](const std::string& type) {
    const auto start = table.find("\n" + type + ";");
    return table.substr(start + 1, table.find('\n', start + 1) - start - 1);
  };
  EXPECT_EQ(line("FORM"), "FORM;" + std::to_string(sizeof(WindowRecord)) + ";WINDOW;A");
  EXPECT_EQ(line("MENUITEM"),
            "MENUITEM;" + std::to_string(sizeof(MenuItemRecord)) + ";MENU;-;dd 44,17h,10 DUP(0)");
  // The first two initial values of the MENUITEM row, 44 and 17h, are written out in the table, so
  // these two checks tie them to the runtime's constants.
  EXPECT_EQ(tw::gui::kMenuItemInfoSize, 44u);
  EXPECT_EQ(tw::gui::kMenuItemMask, 0x17u);
  EXPECT_EQ(line("SYSTRAY"), "SYSTRAY;" + std::to_string(sizeof(TrayRecord)) +
                                 ";NODE;-;dd 88,0,0,7,590h,18 DUP(0),202h");
  EXPECT_EQ(line("FONT"), "FONT;" + std::to_string(sizeof(FontRecord)) + ";FONT;A;dd 17 DUP(0)");
  // The form record as declared: style, position and size, then zeros.
  const auto run = compile("CREATE F AS FORM\nEND CREATE\n");
  // 8 values and 23 zeros make 31 dwords, or 124 bytes. The runtime's form constants below must
  // agree with the fourth to eighth values.
  EXPECT_NE(std::find(run->lines.begin(), run->lines.end(),
                      "F dd 0,0,0,0CF0000h,80,80,480,320,23 dup(0)"),
            run->lines.end());
  EXPECT_EQ(tw::gui::kFormStyle, 0xCF0000u);
  EXPECT_EQ(tw::gui::kFormLeft + tw::gui::kFormTop, 160);
  // Width and height are checked in one number: 480 * 1000 + 320 = 480320.
  EXPECT_EQ(tw::gui::kFormWidth * 1000 + tw::gui::kFormHeight, 480320);
}

TEST(Gui, Errors) {
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"CREATE F AS FORM\n", "Missing END CREATE statement"},
      {"END CREATE\n", "Dangling END CREATE"},
      {"CREATE F AS FORM\nEND CREATE\nF.Wobble = 1\n", "Wobble not member of F"},
      // Inside the block every statement is a member statement of the object.
      {"CREATE F AS FORM\n  Wobble = 1\nEND CREATE\n", "Wobble not member of F"},
      {"CREATE F AS FORM\n  x = 1\nEND CREATE\n", "x not member of F"},
      {"CREATE M AS MENUITEM\nEND CREATE\nM.Width = 3\n", "Width not member of M"},
      {"CREATE F AS FORM\nEND CREATE\nF.OnClick = 3\n", "Expected SUB, but got 3"},
  };
  for (const auto& c : cases) {
    // The whole message is compared, including the name as the source spells it.
    EXPECT_EQ(compile(c.source)->error(), c.error) << c.source;
  }
}

}  // namespace
