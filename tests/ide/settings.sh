# The settings file: defaults without one, 18 CR LF lines written at exit, read back at
# the next start; bad or missing lines keep their defaults.
ide_start
[ "$(xdotool getwindowname "$win")" = "Tarnwick IDE 3.4 " ] || fail "caption"
read -r x y w h < <(gui_geometry "$win")
[ "$x $y $w $h" = "80 80 480 320" ] || fail "default geometry $x $y $w $h"
[ "$(peek status)" = "$(printf '   1\n0 lines\n\n   0\n\n')" ] || fail "status parts: $(peek status)"
gui_shot "$win" "$artifacts/ide_main.png"
[ "$(gui_pixel "$artifacts/ide_main.png" 300 305)" = "d9d9d9" ] || fail "status bar colour"
[ "$(gui_pixel "$artifacts/ide_main.png" 300 100)" = "ffffff" ] || fail "editor background"

# The options window and its second page.
gui_keys "$win" F8
options=$(wait_visible "Tarnwick Options") || fail "F8 did not show the options"
read -r x y w h < <(gui_geometry "$options")
[ "$w $h" = "256 208" ] || fail "options size $w x $h"
gui_shot "$options" "$artifacts/ide_options_setup.png"
gui_click "$options" 110 38
gui_shot "$options" "$artifacts/ide_options_preferences.png"
[ "$(gui_pixel "$artifacts/ide_options_setup.png" 230 66)" = "ffffcc" ] || fail "Help Directory edit not on the Setup page"
[ "$(gui_pixel "$artifacts/ide_options_preferences.png" 230 66)" != "ffffcc" ] || fail "Setup page still shown on Preferences"
gui_keys "$options" Escape
sleep 0.5
xdotool search --onlyvisible --name '^Tarnwick Options$' > /dev/null && fail "Esc did not hide the options"

ide_exit
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE"
crlf 'c:\tarn\doc\' 'c:\tarn\' tarn.exe '' '' '' Fixedsys 0 0 80 80 480 320 0 1 1 1 0 > expected.ini
cmp -s expected.ini TarnIDE.ini || fail "settings written: $(od -c TarnIDE.ini | head -20)"

# A file of the user's: every line is taken and written back as it was.
crlf 'd:\doc\' 'd:\tw\' tw.exe 'd:\src\' a.bas '-v' 'Courier New' -16 3 100 120 600 400 1 0 0 1 1 > TarnIDE.ini
cp TarnIDE.ini given.ini
ide_start
read -r x y w h < <(gui_geometry "$win")
[ "$x $y $w $h" = "100 120 600 400" ] || fail "geometry read: $x $y $w $h"
ide_exit
cmp -s given.ini TarnIDE.ini || fail "settings not kept: $(tr '\r\n' '|#' < TarnIDE.ini)"

# A short file with a bad width: defaults for the bad and the missing lines; a face
# name of 40 characters is cut to the 31 a font record holds.
face=Abcdefghijklmnopqrstuvwxyz0123456789ABCD
crlf '' '' '' '' '' '' "$face" '' '' 90 90 wide 300 > TarnIDE.ini
ide_start
read -r x y w h < <(gui_geometry "$win")
[ "$x $y $w $h" = "90 90 480 300" ] || fail "geometry from a bad file: $x $y $w $h"
# Decrease Font Size: the height goes one step towards zero.
gui_keys "$win" alt+n d
ide_exit
crlf '' '' '' '' '' '' "${face:0:31}" 1 0 90 90 480 300 0 1 1 1 0 > expected.ini
cmp -s expected.ini TarnIDE.ini || fail "settings from a bad file: $(tr '\r\n' '|#' < TarnIDE.ini)"
