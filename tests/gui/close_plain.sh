# The window a person sees: caption, size and the system's face colour (Wine's is
# f5f5f5); the close box ends the program.
gui_launch "$program"
win=$(gui_wait close_plain) || fail "no window"
read -r x y w h < <(gui_geometry "$win")
[ "$x $y $w $h" = "80 80 480 320" ] || fail "window at $x,$y size ${w}x$h, expected 80,80 480x320"
gui_shot "$win" "$artifacts/close_plain.png"
centre=$(gui_pixel "$artifacts/close_plain.png" 240 160)
[ "$centre" = "f5f5f5" ] || fail "centre colour $centre, expected the face colour f5f5f5"
gui_close_box "$win"
gui_wait_exit 10
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE after the close box, expected 0"
