# Compile (F4) with the Windows distribution's tarn.exe: a program with an error on line 7
# gives "ErrLevel=2", the red results window with tarn's report and the caret on line 7;
# once fixed, "ErrLevel=0" and the green results (F7); Run (F6) starts the program,
# which proves it ran by writing a file. The exit code goes into settings line 9.
home=$(winepath -w "$(dirname "$tarn")/../dist-win" 2>/dev/null)
mkdir -p src help
crlf "$(winepath -w "$PWD/help" 2>/dev/null)\\" "$home" tarn.exe '' '' '' Fixedsys 0 0 80 80 480 320 0 1 1 1 0 > TarnIDE.ini
crlf '$APPTYPE CONSOLE' 'DIM f AS FILE' "f.OPEN \"ran.txt\", 65535" "f.WRITELINE \"ran\"" 'f.CLOSE' \
  "PRINT \"hello\"" 'x = ' 'END' > src/prog.bas
GUI_TIMEOUT=900
ide_start "$(winepath -w "$PWD/src/prog.bas" 2>/dev/null)"

ide_focus
xdotool key F4
results=$(wait_visible "Tarnwick Compile Results" 180) || fail "no results after F4"
grep -q "ERROR Incomplete statement" TWout.tmp || fail "capture file: $(cat TWout.tmp)"
grep -q 'prog.bas: Line 7' TWout.tmp || fail "capture file names no line 7: $(cat TWout.tmp)"
[ "$(peek status | sed -n 3p)" = "ErrLevel=2" ] || fail "status after the error: $(peek status)"
# Line 7 starts after six lines and their line breaks (one character each in the editor).
line7=$(head -6 src/prog.bas | tr -d '\r' | wc -c)
[ "$(peek sel)" = "$line7 $line7" ] || fail "caret at $(peek sel), expected line 7 at $line7"
gui_shot "$results" "$artifacts/results_error.png"
gui_shot "$win" "$artifacts/compile_error.png"
import -window root -crop 480x504+80+80 "$artifacts/compile_error_screen.png"
[ "$(gui_pixel "$artifacts/results_error.png" 300 120)" = "ffd8d8" ] || fail "results not red"
# Below the main window, as wide as it (the screen has room for it there).
read -r x y w h < <(gui_geometry "$results")
[ "$x $y $w $h" = "80 400 480 184" ] || fail "results window at $x $y $w $h"

# The caret is at the start of line 7: replace the line and compile again.
ide_focus
xdotool key shift+End
xdotool type --delay 40 'x = 1'
xdotool key F4
sleep 2
tries=180
while [ "$(peek status | sed -n 3p)" != "ErrLevel=0" ] && [ $tries -gt 0 ]; do
  sleep 1
  tries=$((tries - 1))
done
[ "$(peek status | sed -n 3p)" = "ErrLevel=0" ] || fail "status after the fix: $(peek status)"
xdotool search --onlyvisible --name '^Tarnwick Compile Results$' > /dev/null && fail "results shown after a good compile"
[ -f src/prog.exe ] || fail "no prog.exe"
ide_focus
xdotool key F7
results=$(wait_visible "Tarnwick Compile Results") || fail "F7 did not show the results"
gui_shot "$results" "$artifacts/results_good.png"
[ "$(gui_pixel "$artifacts/results_good.png" 300 120)" = "c8ffc8" ] || fail "results not green"
gui_keys "$results" Escape
sleep 0.5
xdotool search --onlyvisible --name '^Tarnwick Compile Results$' > /dev/null && fail "Esc did not hide the results"

ide_focus
xdotool key F6
tries=60
while [ ! -f src/ran.txt ] && [ $tries -gt 0 ]; do
  sleep 1
  tries=$((tries - 1))
done
[ "$(tr -d '\r' < src/ran.txt)" = "ran" ] || fail "F6 did not run prog.exe"

ide_exit
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE"
[ "$(sed -n 9p TarnIDE.ini | tr -d '\r')" = 0 ] || fail "settings line 9: $(sed -n 9p TarnIDE.ini)"
