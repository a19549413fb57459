// Controls: the creation lines of every control kind and the members only controls
// have, against the shared record layout (runtime/gui/records.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "golden_fixture.h"
#include "records.h"

namespace {

using tarn::golden::compile;
using tarn::golden::Lines;
using tw::gui::WindowRecord;

std::string at(std::size_t offset) {
  return "[ebx+" + std::to_string(offset) + "]";
}

bool contains(const Lines& lines, const Lines& part) {
  return std::search(lines.begin(), lines.end(), part.begin(), part.end()) != lines.end();
}

Lines program(const std::string& source) {
  const auto run = compile(source);
  EXPECT_EQ(run->error(), "") << source;
  return run->lines;
}

const char* const kKinds[] = {
    "BUTTON",      "CHECKBOX",   "COMBOBOX",  "EDIT",      "IMAGE",    "LABEL",    "LISTBOX",
    "RADIOBUTTON", "RICHEDIT",   "RICHEDIT2", "STATUSBAR", "CANVAS",   "DATETIME", "FILELISTBOX",
    "GAUGE",       "GRID",       "GROUPBOX",  "HEADER",    "LISTVIEW", "PANEL",    "SCROLLBAR",
    "SPLASH",      "TABCONTROL", "TOOLBAR",   "TRACKBAR",  "TREEVIEW", "UPDOWN"};

TEST(GuiControls, EachKindIsCreatedByItsOwnCreatorAtTheCreateLine) {
  for (const char* kind : kKinds) {
    const Lines lines = program("CREATE F AS FORM\n  CREATE C AS " + std::string(kind) +
                                "\n  END CREATE\nEND CREATE\n");
    EXPECT_TRUE(contains(lines, {"lea ebx,C", "mov twDst,ebx", "call w" + std::string(kind)}))
        << kind;
  }
}

TEST(GuiControls, MembersSendTheKindsMessages) {
  const std::string controls =
      "DIM n AS LONG, s AS STRING\nCREATE F AS FORM\n"
      "  CREATE L AS LISTBOX\n  END CREATE\n  CREATE C AS COMBOBOX\n  END CREATE\n"
      "  CREATE K AS CHECKBOX\n  END CREATE\n  CREATE U AS UPDOWN\n  END CREATE\n"
      "  CREATE B AS BUTTON\n  END CREATE\nEND CREATE\n";
  const std::string handle = at(offsetof(WindowRecord, handle));
  const struct {
    const char* statement;
    Lines part;
  } cases[] = {
      // One LB_ADDSTRING / CB_ADDSTRING per item.
      {"L.AddItems \"a\", \"b\"", {"lea ebx,L", "invoke SendMessageA," + handle + ",384,0,esi"}},
      {"C.AddItems \"a\"", {"lea ebx,C", "invoke SendMessageA," + handle + ",323,0,esi"}},
      {"n = L.ItemIndex", {"lea ebx,L", "invoke SendMessageA," + handle + ",392,0,0"}},
      {"C.ItemIndex = 2",
       {"mov eax,2", "lea ebx,C", "invoke SendMessageA," + handle + ",334,eax,0"}},
      {"K.Checked = 1", {"mov eax,1", "lea ebx,K", "invoke SendMessageA," + handle + ",241,eax,0"}},
      // UDM_SETRANGE: (lower shl 16) or upper.
      {"U.Range 1, 9",
       {"and edx,65535", "shl eax,16", "or eax,edx", "lea ebx,U",
        "invoke SendMessageA," + handle + ",1125,0,eax"}},
      // An item's text through wGETITEM with the kind's length message.
      {"s = L.Item(n)", {"mov twSrc,ebx", "mov ecx,394", "call wGETITEM"}},
      {"s = C.Item(n)", {"mov twSrc,ebx", "mov ecx,329", "call wGETITEM"}},
      // Icon or Bmp: stored, then the creator again, which only sets the image.
      {"B.Bmp = 32754",
       {"mov eax,32754", "lea ebx,B", "mov twDst,ebx",
        "db 137,67," + std::to_string(offsetof(WindowRecord, bmp)), "call wBUTTON"}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(contains(program(controls + c.statement + "\n"), c.part)) << c.statement;
  }
}

TEST(GuiControls, ItemsAndDialogsGoThroughTheRuntime) {
  const std::string objects =
      "DIM n AS LONG, s AS STRING, F AS FONT\nCREATE M AS FORM\n"
      "  CREATE T AS GRID\n  END CREATE\n  CREATE B AS STATUSBAR\n  END CREATE\n"
      "  CREATE R AS RICHEDIT2\n  END CREATE\n  CREATE O AS OPENDIALOG\n  END CREATE\n"
      "  CREATE D AS FONTDIALOG\n  END CREATE\nEND CREATE\n";
  const std::string handle = at(offsetof(WindowRecord, handle));
  const struct {
    const char* statement;
    Lines part;
  } cases[] = {
      // A dialog made in a form's block is owned by the main form.
      {"", {"lea ebx,O", "mov eax,twForm", "mov [ebx+4],eax"}},
      {"n = O.Execute", {"lea ebx,O", "mov eax,0", "call wFILEDLG"}},
      // Texts are copied by the runtime; a filter's "|" become zero bytes there.
      {"O.Filter = s", {"lea ebx,O", "add ebx,12", "mov eax,1", "call wDLGTEXT"}},
      {"s = O.FileName", {"lea ebx,O", "mov twSrc,ebx", "call wFILENAME"}},
      {"D.Font = F", {"lea eax,F", "lea ebx,D", "db 137,67,12"}},
      {"n = D.Execute", {"lea ebx,D", "mov eax,2", "call wDIALOG"}},
      // Parts: the edges pushed in order, removed after the call.
      {"B.Parts 36, -1", {"mov eax,2", "lea ebx,B", "mov twDst,ebx", "call wSBPARTS", "add esp,8"}},
      {"B.Text(2) = s", {"db 88", "lea ebx,B", "invoke SendMessageA," + handle + ",1025,eax,esi"}},
      // The brush, then EM_SETBKGNDCOLOR with the colour kept in eax.
      {"R.Color = 255", {"db 88", "lea ebx,R", "invoke SendMessageA," + handle + ",1091,0,eax"}},
      {"B.Color = 255", {"db 88", "lea ebx,B", "invoke SendMessageA," + handle + ",8193,0,eax"}},
      {"T.Cell(1, 2) = s", {"db 88", "db 90", "lea ebx,T", "mov twDst,ebx", "call wLVSETTEXT"}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(contains(program(objects + c.statement + "\n"), c.part)) << c.statement;
  }
}

// Before its window exists a control's Handle is 0: a colour change must not repaint
// every window of the screen through InvalidateRect (0, ...).
TEST(GuiControls, ARepaintSkipsAWindowNotYetCreated) {
  const Lines lines = program("DIM B AS BUTTON\nB.TextColor = 255\n");
  EXPECT_TRUE(contains(lines, {"lea ebx,B", "mov eax," + at(offsetof(WindowRecord, handle)),
                               ".IF eax", "invoke InvalidateRect,eax,0,1", ".ENDIF"}));
  // Nor may SetFocus (0) take the keyboard focus from every window.
  EXPECT_TRUE(contains(program("DIM B AS BUTTON\nB.Focus\n"),
                       {"lea ebx,B", "mov eax," + at(offsetof(WindowRecord, handle)), ".IF eax",
                        "invoke SetFocus,eax", ".ENDIF"}));
}

TEST(GuiControls, Errors) {
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      // Members of one kind are not members of another.
      {"CREATE B AS BUTTON\nEND CREATE\nB.AddItems \"x\"\n", "AddItems not member of B"},
      {"CREATE E AS EDIT\nEND CREATE\nE.Checked = 1\n", "Checked not member of E"},
      {"DIM n AS LONG, D AS FONTDIALOG\nD.Font = n\n", "Expected FONT, but got n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compile(c.source)->error(), c.error) << c.source;
  }
}

}  // namespace
