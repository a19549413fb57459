# The find dialog opens with its text selected; typing replaces it, Enter presses Find
# Next, the close box ends the dialog: the owner's caption follows each step.
gui_launch "$program"
dialog=$(gui_wait "Find") || fail "no find dialog: $(xdotool search --name 'Find' getwindowname 2>/dev/null)"
gui_keys "$dialog" a b c Return
gui_wait "Next abc" > /dev/null || fail "Find Next did not run OnDialog with the text"
gui_close_box "$dialog"
win=$(gui_wait "Closed abc") || fail "closing the dialog did not run OnDialog"
gui_close_box "$win"
gui_wait_exit 10
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE after closing the form"
