# A file named on the command line; Find, Find Next, match case, Replace All, Go To
# Line, and the status bar on the way. Positions are character indexes of the editor
# (a line break counts one).
crlf 'alpha beta' 'Beta gamma' 'beta delta' 'end' > sample.bas
ide_start sample.bas
[ "$(xdotool getwindowname "$win")" = "Tarnwick IDE 3.4 sample.bas" ] || fail "caption after open"
[ "$(peek text | tr '\n' '#')" = "alpha beta#Beta gamma#beta delta#end#" ] || fail "editor text: $(peek text | od -c | head -3)"
[ "$(peek status)" = "$(printf '   1\n4 lines\n\n   0\nsample.bas\n')" ] || fail "status after open: $(peek status | tr '\n' '|')"

dismiss() {  # the message box titled "tarnide" that a search ends with
  local box
  box=$(wait_visible tarnide) || fail "no message: $1"
  gui_keys "$box" Return
  gui_gone tarnide 5 || fail "message stayed"
}

ide_focus
xdotool key ctrl+f
find=$(wait_visible "Find Text") || fail "Ctrl+F did not show the find window"
xdotool type --delay 40 beta
xdotool key Return
sleep 0.5
[ "$(peek sel)" = "6 10" ] || fail "first match: $(peek sel)"
xdotool key Escape
ide_focus
xdotool key F3
sleep 0.5
[ "$(peek sel)" = "11 15" ] || fail "Find Next without match case: $(peek sel)"
xdotool key F3
sleep 0.5
[ "$(peek sel)" = "22 26" ] || fail "third match: $(peek sel)"
xdotool key F3
dismiss "beta not found"

# Match case: only "Beta".
ide_focus
xdotool key ctrl+Home ctrl+f
wait_visible "Find Text" > /dev/null || fail "find window again"
xdotool type --delay 40 Beta
gui_shot "$find" "$artifacts/ide_find.png"
gui_click "$find" 30 62
gui_click "$find" 120 30
xdotool key Return
sleep 0.5
[ "$(peek sel)" = "11 15" ] || fail "match case: $(peek sel)"
xdotool key Escape

# Replace All from the top, without match case.
ide_focus
xdotool key ctrl+Home F2
wait_visible "Replace Text" > /dev/null || fail "F2 did not show the replace window"
xdotool type --delay 40 beta
xdotool key Tab
xdotool type --delay 40 omega
xdotool key Return
dismiss "beta not found after Replace All"
[ "$(peek text | tr '\n' '#')" = "alpha omega#omega gamma#omega delta#end#" ] || fail "after Replace All: $(peek text | tr '\n' '#')"

# Go To line 3, then Ctrl+S writes the replaced text.
ide_focus
xdotool key ctrl+g
wait_visible "Go To Line" > /dev/null || fail "Ctrl+G did not show the go-to window"
xdotool type 3
xdotool key Return
sleep 0.5
[ "$(peek sel)" = "24 24" ] || fail "Go To 3: $(peek sel)"
[ "$(peek status | sed -n 1p)" = "   3" ] || fail "caret line part after Go To"
ide_focus
xdotool key ctrl+s
sleep 1
crlf 'alpha omega' 'omega gamma' 'omega delta' 'end' > expected.bas
cmp -s expected.bas sample.bas || fail "saved after replace: $(od -c sample.bas | head)"
cmp -s <(crlf 'alpha beta' 'Beta gamma' 'beta delta' 'end') sample.bas.bak || fail ".bak of the opened file"

# Ctrl+O: the open dialog with its title; the chosen file replaces the text.
crlf 'second file' > other.bas
ide_focus
xdotool key ctrl+o
wait_visible "Open Soure Code File" > /dev/null || fail "no open dialog"
xdotool type --delay 20 "$(winepath -w "$PWD/other.bas" 2>/dev/null)"
xdotool key Return
gui_gone "Open Soure Code File" 10 || fail "open dialog stayed"
sleep 1
[ "$(xdotool getwindowname "$win")" = "Tarnwick IDE 3.4 other.bas" ] || fail "caption after Open"
[ "$(peek text | tr '\n' '#')" = "second file#" ] || fail "text after Open: $(peek text)"
ide_exit

# A file that does not exist: a message, no file made, the IDE goes on.
ide_start nothere.bas
dismiss "nothere.bas not found"
[ -e nothere.bas ] && fail "opening a missing file created it"
[ "$(xdotool getwindowname "$win")" = "Tarnwick IDE 3.4 " ] || fail "caption after a missing file"
ide_exit
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE"
