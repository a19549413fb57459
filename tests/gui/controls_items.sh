# The program checks the items itself and says so in its caption; on the screenshot the
# rich edit (from (260, 190) of the form's client area) shows its green background.
gui_launch "$program"
win=$(gui_wait "Items ok") || fail "the items are not as set"
sleep 2
gui_shot "$win" "$artifacts/controls_items.png"
green=$(gui_pixel "$artifacts/controls_items.png" 460 300)
[ "$green" = 00ff00 ] || fail "rich edit background $green, expected 00ff00"
gui_close_box "$win"
gui_wait_exit 10
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE after closing the form"
