# A save that cannot write (the file's directory is gone) says so and keeps the text
# and the counter; the Exit that would lose them does not end the IDE.
mkdir gone
crlf 'PRINT 1' > gone/lost.bas
ide_start 'gone\lost.bas'
rm -rf gone
ide_focus
xdotool key ctrl+End
xdotool type --delay 40 'END'
xdotool key ctrl+s
box=$(wait_visible tarnide) || fail "no message for the failed save"
gui_shot "$box" "$artifacts/ide_save_failed.png"
gui_keys "$box" Return
gui_gone tarnide 5 || fail "message stayed"
[ "$(peek text | tr '\n' '#')" = "PRINT 1#END" ] || fail "text after the failed save: $(peek text)"
[ "$(peek status | sed -n 4p)" != "   0" ] || fail "counter cleared by a failed save"
gui_keys "$win" alt+f x
box=$(wait_visible tarnide) || fail "no message for the failed save on Exit"
gui_keys "$box" Return
sleep 1
xdotool search --onlyvisible --name '^Tarnwick IDE 3.4 lost.bas$' > /dev/null || fail "Exit ended the IDE without saving"
