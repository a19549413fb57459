# One click on the button (client area (10, 10), 200 by 60), one on the edit below it
# (from (10, 100), 200 by 40), the keys a b c, then the close box; the program checks
# what arrived and reports 100.
gui_launch "$program"
win=$(gui_wait "Click me") || fail "no form"
sleep 1
gui_click "$win" 110 60
sleep 1
gui_click "$win" 110 150
sleep 1
gui_keys "$win" a b c
sleep 1
gui_close_box "$win"
gui_wait_exit 20
[ "$GUI_EXIT_CODE" = 100 ] || fail "exit code $GUI_EXIT_CODE, expected 100"
