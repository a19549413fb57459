// Items of the common controls that take structures rather than plain message values:
// list view columns, rows and cells (wLVCOLUMN, wLVROW, wLVSETTEXT), tree view items
// (wTVINSERT, wTVTEXT), tab pages (wTABPAGE) and the parts of a status bar (wSBPARTS).
// Each acts on the window of the record in twDst (twSrc for reading); a record without
// a window acts on nothing.
#include "controls.h"
// After windows.h (controls.h), which it needs.
#include <commctrl.h>

namespace {

constexpr int32_t kItemTextSize = 4096;
constexpr int32_t kMostParts = 256;

HWND dstWindow() {
  return reinterpret_cast<HWND>(twDst->handle);
}

int32_t send(HWND window, UINT message, WPARAM wparam, const void* lparam) {
  return SendMessageA(window, message, wparam, reinterpret_cast<LPARAM>(lparam));
}

}  // namespace

extern "C" {

// A column after the last one, with its caption and width in pixels.
void twListViewColumn(char* caption, int32_t width) {
  HWND window = dstWindow();
  HWND header = reinterpret_cast<HWND>(SendMessageA(window, LVM_GETHEADER, 0, 0));
  const int32_t columns = header != 0 ? SendMessageA(header, HDM_GETITEMCOUNT, 0, 0) : 0;
  LVCOLUMNA column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.cx = width;
  column.pszText = caption;
  column.iSubItem = columns;
  send(window, LVM_INSERTCOLUMNA, columns, &column);
}

// A row after the last one, its first cell holding `text`; eax = its index (-1 when
// there is no window).
int32_t twListViewRow(char* text) {
  HWND window = dstWindow();
  LVITEMA row = {};
  row.mask = LVIF_TEXT;
  row.iItem = SendMessageA(window, LVM_GETITEMCOUNT, 0, 0);
  row.pszText = text;
  return send(window, LVM_INSERTITEMA, 0, &row);
}

void twListViewSetText(int32_t item, int32_t subItem, char* text) {
  LVITEMA cell = {};
  cell.iSubItem = subItem;
  cell.pszText = text;
  send(dstWindow(), LVM_SETITEMTEXTA, item, &cell);
}

// A tree item under `parent` (0: at the root), after its last child; eax = its handle.
uint32_t twTreeInsert(uint32_t parent, char* text) {
  TVINSERTSTRUCTA item = {};
  item.hParent = reinterpret_cast<HTREEITEM>(parent);
  item.hInsertAfter = TVI_LAST;
  item.item.mask = TVIF_TEXT;
  item.item.pszText = text;
  return send(dstWindow(), TVM_INSERTITEMA, 0, &item);
}

Text twTreeText(uint32_t handle) {
  RAM* result = twNewTemporary(kItemTextSize);
  result->loc[0] = 0;
  TVITEMA item = {};
  item.mask = TVIF_TEXT;
  item.hItem = reinterpret_cast<HTREEITEM>(handle);
  item.pszText = result->loc;
  item.cchTextMax = kItemTextSize;
  if (handle != 0) send(reinterpret_cast<HWND>(twSrc->handle), TVM_GETITEMA, 0, &item);
  int32_t length = 0;
  while (length < kItemTextSize && result->loc[length] != 0) ++length;
  return twBufSetLength(result, length);
}

// A tab page after the last one.
void twTabPage(char* caption) {
  HWND window = dstWindow();
  TCITEMA page = {};
  page.mask = TCIF_TEXT;
  page.pszText = caption;
  send(window, TCM_INSERTITEMA, SendMessageA(window, TCM_GETITEMCOUNT, 0, 0), &page);
}

// The parts of a status bar: `count` right edges (-1: the window's right border), the
// last one at `edges`, the first at edges[count - 1] (the order they were pushed in).
void twStatusParts(int32_t count, const int32_t* edges) {
  if (count <= 0) return;
  if (count > kMostParts) count = kMostParts;
  int32_t parts[kMostParts];
  for (int32_t i = 0; i < count; ++i) parts[i] = edges[count - 1 - i];
  send(dstWindow(), SB_SETPARTS, count, parts);
}
}
