# Drives examples/gui/todo.bas as a user would: two tasks typed and added with Enter,
# the first selected with a click and removed with Done, the list saved through the
# File menu; todo.txt then holds the one task left.
gui_launch "$program"
win=$(gui_wait "To-do") || fail "no window"
sleep 1
xdotool key --delay 80 m i l k Return b r e a d Return
sleep 0.5
gui_shot "$win" "$artifacts/todo.png"
# The list's first line, at client (10, 50): below the caption and the menu bar.
gui_click "$win" 60 $((50 + 48))
gui_click "$win" $((240 + 45)) $((50 + 52))
gui_keys "$win" alt+f s
sleep 1
[ -f todo.txt ] || fail "File, Save wrote no todo.txt"
[ "$(cat todo.txt)" = "$(printf 'bread\r')" ] || fail "todo.txt holds $(od -c todo.txt | head -3)"
gui_keys "$win" alt+f x
gui_wait_exit 10
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE after File, Exit"
