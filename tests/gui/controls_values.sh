# The program checks its controls itself; 100 means every check passed.
gui_launch "$program"
gui_wait_exit 30
[ "$GUI_EXIT_CODE" = 100 ] || fail "exit code $GUI_EXIT_CODE, expected 100"
