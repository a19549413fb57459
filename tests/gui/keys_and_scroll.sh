# A click into the first edit (client (10, 10), 200 by 30), the keys a b, Tab, c d; then
# one click on the scroll bar's right arrow (client (10, 120), 280 by 30) and the close
# box. The program checks what arrived and reports 100.
gui_launch "$program"
win=$(gui_wait "Keys and scroll") || fail "no form"
sleep 1
gui_click "$win" 110 50
xdotool key --delay 100 a b Tab c d
sleep 0.5
gui_click "$win" 282 160
sleep 0.5
gui_close_box "$win"
gui_wait_exit 20
[ "$GUI_EXIT_CODE" = 100 ] || fail "exit code $GUI_EXIT_CODE, expected 100"
