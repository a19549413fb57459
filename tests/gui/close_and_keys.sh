gui_launch "$program"
main=$(gui_wait "Stays open") || fail "no main form"
second=$(gui_wait "Second form") || fail "no second form"
gui_close_box "$main"
gui_wait "Refused close" > /dev/null || fail "OnClose did not run"
gui_gone "Refused close" 1 && fail "the form with OnClose was closed"
gui_keys "$second" a
gui_wait "Second got A" > /dev/null || fail "the second form's OnKeyDown did not see A"
gui_keys "$main" b
gui_wait "Main got B" > /dev/null || fail "the main form's OnKeyDown did not see B"
gui_close_box "$second"
gui_wait_exit 10
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE after closing the second form"
