# New, Print Selected without a selection, Line Tab, and the question on Exit when the
# option to save on Exit is off.
crlf 'old text' > untitled.bas
ide_start
ide_focus
xdotool key ctrl+n
sleep 1
[ "$(xdotool getwindowname "$win")" = "Tarnwick IDE 3.4 untitled.bas" ] || fail "caption after New"
[ -f untitled.bas ] && [ ! -s untitled.bas ] || fail "New did not write an empty untitled.bas"
cmp -s <(crlf 'old text') untitled.bas.bak || fail "the overwritten untitled.bas has no .bak"

xdotool key ctrl+p
box=$(wait_visible tarnide) || fail "no message for Print Selected"
gui_keys "$box" Return
gui_gone tarnide 5 || fail "message stayed"

# A size step leaves Fixedsys's single size for height -13 and says so, then grows by one.
gui_keys "$win" alt+n i
box=$(wait_visible tarnide) || fail "no message about Fixedsys"
gui_shot "$box" "$artifacts/ide_font_message.png"
gui_keys "$box" Return
gui_gone tarnide 5 || fail "font message stayed"

# Line Tab: slot 0 takes the caret line, slot 1 was set to the line count at New.
ide_focus
xdotool type --delay 40 'a'
xdotool key Return
xdotool type --delay 40 'b'
xdotool key Return Up
xdotool key F11
wait_visible "Go To Line" > /dev/null || fail "F11 did not show the go-to window"
sleep 0.5
[ "$(peek sel)" = "0 0" ] || fail "Line Tab did not go to the line of slot 1: $(peek sel)"

# Save on Exit off (Preferences page, third box): Exit asks; Cancel keeps the IDE.
gui_keys "$win" F8
options=$(wait_visible "Tarnwick Options") || fail "no options"
gui_click "$options" 110 38
gui_click "$options" 40 104
gui_keys "$options" Escape
gui_keys "$win" alt+f x
box=$(wait_visible "Tarnwick IDE 3.4 ") || fail "no question on Exit"
gui_shot "$box" "$artifacts/ide_exit_question.png"
gui_keys "$box" Escape
sleep 1
xdotool search --onlyvisible --name '^Tarnwick IDE 3.4 untitled.bas$' > /dev/null || fail "Cancel ended the IDE"
gui_keys "$win" alt+f x
box=$(wait_visible "Tarnwick IDE 3.4 ") || fail "no question on the second Exit"
gui_keys "$box" Return
gui_wait_exit 20
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE"
[ "$(sed -n 16p TarnIDE.ini | tr -d '\r')" = 0 ] || fail "option not written: $(sed -n 16p TarnIDE.ini)"
[ "$(sed -n 8p TarnIDE.ini | tr -d '\r')" = -14 ] || fail "font height: $(sed -n 8p TarnIDE.ini)"
[ ! -s untitled.bas ] || fail "OK on the question saved the text"
