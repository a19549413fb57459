# The program checks the positions itself and says so in its caption; the screenshot
# of the form with its controls is kept for a person to look at.
gui_launch "$program"
win=$(gui_wait "Layout ok") || fail "the controls are not where their geometry says"
sleep 2
gui_shot "$win" "$artifacts/controls_layout.png"
gui_close_box "$win"
gui_wait_exit 10
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE after closing the form"
