# Drives examples/gui/first_form.bas as its README paragraph describes it.
gui_launch "$program"
win=$(gui_wait "First form") || fail "no window"
gui_shot "$win" "$artifacts/first_form.png"
gui_click "$win" 200 150
gui_wait "Clicks: 1" > /dev/null || fail "a click did not reach OnMouseDown"
gui_keys "$win" a
gui_wait "Key code 65" > /dev/null || fail "a key did not reach OnKeyDown"
gui_keys "$win" alt+f h
gui_wait "Hello from Tarnwick" > /dev/null || fail "File, Say hello did not run"
gui_keys "$win" alt+f x
gui_wait_exit 10
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE after File, Exit"
