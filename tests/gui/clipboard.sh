# The program checks itself; its exit code is the number of failed checks.
gui_launch "$program"
gui_wait_exit 60
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE: $(cat clipboard.txt 2>/dev/null)"
