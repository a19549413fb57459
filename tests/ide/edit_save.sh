# Typing a program, colour coding, Ctrl+S into a new file through Save As, and the .bak
# of the previous version on the next save.
ide_start
ide_focus
xdotool type --delay 40 'DIM n AS LONG'
xdotool key Return
xdotool type --delay 40 "n = 42 ' the answer"
xdotool key Return
xdotool type --delay 40 'PRINT "n is"; n'
xdotool key Return
xdotool type --delay 40 'REM done'
sleep 0.5
# Every key release that changed the text counts one edit (xdotool also releases Shift).
status=$(peek status)
[ "$(sed -n 1p <<< "$status")" = "   4" ] || fail "caret line after typing: $status"
[ "$(sed -n 2p <<< "$status")" = "3 lines" ] || fail "line count after typing: $status"
[ "$(sed -n 4p <<< "$status")" -ge 40 ] || fail "counter after typing: $status"
gui_shot "$win" "$artifacts/ide_colours.png"
colours=$(convert "$artifacts/ide_colours.png" -unique-colors txt:- | tr 'A-F' 'a-f')
# declaration, type, statement, string, comment (numbers stay black)
for colour in a050d0 ff0080 0000ff ff00ff 008000; do
  grep -q "#$colour" <<< "$colours" || fail "no text in colour $colour"
done

xdotool key ctrl+s
dialog=$(wait_visible "Save As") || fail "no Save As dialog"
xdotool type --delay 20 "$(winepath -w "$PWD/prog.bas" 2>/dev/null)"
xdotool key Return
gui_gone "Save As" 10 || fail "Save As stayed open"
sleep 0.5
crlf 'DIM n AS LONG' "n = 42 ' the answer" 'PRINT "n is"; n' > expected.bas
printf 'REM done' >> expected.bas
cmp -s expected.bas prog.bas || fail "saved text: $(od -c prog.bas | head)"
[ "$(xdotool getwindowname "$win")" = "Tarnwick IDE 3.4 prog.bas" ] || fail "caption after Save As"
status=$(peek status)
[ "$(sed -n 4p <<< "$status")" = "   0" ] || fail "counter after saving: $status"
[ "$(sed -n 5p <<< "$status")" = "$(winepath -w "$PWD/prog.bas" 2>/dev/null) Saved" ] || fail "path part: $status"

# A change, Ctrl+S again: the file before the save is kept as prog.bas.bak.
xdotool key ctrl+End Return
xdotool type --delay 40 'END'
xdotool key ctrl+s
sleep 1
cmp -s expected.bas prog.bas.bak || fail "no .bak of the previous version"
crlf 'DIM n AS LONG' "n = 42 ' the answer" 'PRINT "n is"; n' 'REM done' > expected.bas
printf 'END' >> expected.bas
cmp -s expected.bas prog.bas || fail "second save: $(od -c prog.bas | tail -3)"
ide_exit
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE"
