// Steps that the members of the control kinds share (objects_controls.cpp), and the
// members of the item-holding common controls (objects_control_items.cpp).
#pragma once

#include <string>
#include <string_view>

#include "objects_internal.h"

namespace tarn::codegen::objects::controls {

// "call" + a control routine of the runtime, made known to the assembler first.
void call(Member& m, const std::string& routine);
// ebx and twSrc addressing the control again (after an argument was compiled).
void intoSrc(Member& m);
// SendMessageA to the control with wParam and lParam as operands; eax = the answer.
void send(Member& m, int message, std::string_view wParam, std::string_view lParam);
// A statement: the number argument in eax, then the message.
Handler sending(int message, std::string wParam, std::string lParam);
// A value: the message's answer.
Handler answer(int message);
// The "=" of an assignment whose target had arguments ("Cell(1, 2) = s").
void expectAssignment(Member& m);
// A statement: one string per argument, each sent with the message (lParam = esi).
Handler adding(int message);

// The members of GRID, LISTVIEW, TREEVIEW, TABCONTROL, STATUSBAR and FILELISTBOX that
// fill them with items (columns, rows, cells, tree items, pages, parts, files).
void addItemMembers(ObjectTypes& types);

}  // namespace tarn::codegen::objects::controls
