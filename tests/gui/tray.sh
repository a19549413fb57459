# Minimise through the system menu (Alt+Space, n): the form hides and its icon shows in
# Wine's tray window; a right press on the icon runs OnRightClick, a left click restores.
visible() {
  xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1
}
gui_launch "$program"
win=$(gui_wait "Tray form") || fail "no window"
gui_keys "$win" alt+space n
tray=$(gui_wait "Wine System Tray") || fail "no tray window"
sleep 1
visible "Tray form" && fail "the minimised form is still visible"
gui_shot "$tray" "$artifacts/tray_icon.png"
gui_click "$tray" 13 32 3
gui_wait "Tray right click" > /dev/null || fail "a right press on the icon did not run OnRightClick"
gui_click "$tray" 13 32
sleep 1
visible "Tray right click" || fail "a click on the icon did not bring the form back"
gui_close_box "$win"
gui_wait_exit 10
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE after the close box"
