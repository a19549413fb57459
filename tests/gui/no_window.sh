# Two clicks on the left arrow of the form's horizontal scroll bar (the bottom-left
# corner of its client area), then the close box; the program reports 100.
gui_launch "$program"
win=$(gui_wait "No window") || fail "no form"
sleep 1
read -r x y w h < <(gui_geometry "$win")
gui_click "$win" 12 $((h - 12))
gui_click "$win" 12 $((h - 12))
gui_shot "$win" "$artifacts/no_window.png"
gui_close_box "$win"
gui_wait_exit 20
[ "$GUI_EXIT_CODE" = 100 ] || fail "exit code $GUI_EXIT_CODE, expected 100"
