gui_launch "$program"
win=$(gui_wait "Blue form") || fail "no window"
read -r x y w h < <(gui_geometry "$win")
[ "$w $h" = "360 240" ] || fail "size ${w}x$h, expected 360x240"
[ "$x $y" = "$(((1024 - 360) / 2)) $(((768 - 240) / 2))" ] || fail "not centred: at $x,$y"
gui_shot "$win" "$artifacts/menu_keys.png"
centre=$(gui_pixel "$artifacts/menu_keys.png" 180 130)
[ "$centre" = "0000ff" ] || fail "centre colour $centre, expected blue 0000ff"
gui_keys "$win" alt+f h
gui_wait "Hello chosen" > /dev/null || fail "File, Hello did not run its handler"
gui_keys "$win" alt+f x
gui_wait_exit 10
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE after File, Exit"
