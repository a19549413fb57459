# New GUI and New CONSOLE write templates that compile and run; F1 and the keywords
# window start the find tool of the Help Directory with the word at the caret or a line
# feed and the keyword; a missing tool is reported; F5 builds and runs a GUI program and
# Design Mode runs it again after an edit.
home=$(winepath -w "$(dirname "$tarn")/../dist-win" 2>/dev/null)
mkdir -p help
crlf "$(winepath -w "$PWD/help" 2>/dev/null)\\" "$home" tarn.exe '' '' '' Fixedsys 0 0 80 80 480 320 0 1 1 1 0 > TarnIDE.ini
# A find tool that writes its command line into the Help Directory.
crlf '$APPTYPE CONSOLE' 'DIM f AS FILE' 'f.OPEN "args.txt", 65535' 'f.WRITESTR COMMANDLINE$' 'f.CLOSE' > help/tarnfind.bas
(cd help && timeout 120 "$tarn" tarnfind.bas > /dev/null) || fail "the find tool stand-in did not compile"

GUI_TIMEOUT=900
ide_start
gui_keys "$win" alt+f g
sleep 1
crlf '$APPTYPE GUI: $TYPECHECK ON' 'create f As FORM' 'end create' 'f.showmodal' 'END' > expected.bas
cmp -s expected.bas untitled.bas || fail "New GUI wrote: $(od -c untitled.bas | head)"
timeout 120 "$tarn" untitled.bas > compile.txt 2>&1 || fail "the GUI template does not compile: $(cat compile.txt)"
gui_keys "$win" alt+f c
sleep 1
crlf '$APPTYPE CONSOLE: $TYPECHECK ON' 'PAUSE' 'END' > expected.bas
cmp -s expected.bas untitled.bas || fail "New CONSOLE wrote: $(od -c untitled.bas | head)"
timeout 120 "$tarn" untitled.bas > compile.txt 2>&1 || fail "the console template does not compile: $(cat compile.txt)"
echo | "$here/../lib/wine-run" --timeout 60 ./untitled.exe > /dev/null ||
  fail "the console template does not run"

# F1 with the caret before PAUSE: the find tool gets the word.
ide_focus
xdotool key ctrl+Home Down F1
tries=40
while [ ! -s help/args.txt ] && [ $tries -gt 0 ]; do sleep 0.25; tries=$((tries - 1)); done
[ "$(sed 's/^.* //' help/args.txt)" = "PAUSE" ] || fail "F1 gave the find tool: $(cat help/args.txt)"
rm help/args.txt
# Enter on the first directive of the keywords window: a line feed, then the keyword.
gui_keys "$win" alt+h k
keywords=$(wait_visible "Keywords") || fail "no keywords window"
gui_click "$keywords" 60 52
xdotool key Return
tries=40
while [ ! -s help/args.txt ] && [ $tries -gt 0 ]; do sleep 0.25; tries=$((tries - 1)); done
[ "$(tail -c 10 help/args.txt | od -An -c | tr -s ' ')" = " \n $ A P P T Y P E" ] ||
  fail "keyword help gave the find tool: $(od -c help/args.txt)"
gui_keys "$keywords" Escape

# A tool that is not there: its path, " not found" and "Run Tarnwick Setup".
gui_keys "$win" alt+t v
box=$(wait_visible "tarnide") || fail "no message for the missing tool"
gui_shot "$box" "$artifacts/tool_not_found.png"
gui_keys "$box" Return
gui_gone tarnide 5 || fail "the message stayed"

# F5 on a GUI program: built, then its window appears.
# (The program's window stands beside the IDE's, which must stay reachable by a click.)
crlf 'CREATE f AS FORM' '  Caption = "First build"' '  Left = 600' '  Width = 300' 'END CREATE' 'f.ShowModal' > gui.bas
gui_keys "$win" alt+f o
dialog=$(wait_visible "Open Soure Code File") || fail "no open dialog"
xdotool type --delay 20 "$(winepath -w "$PWD/gui.bas" 2>/dev/null)"
xdotool key Return
wait_visible "Tarnwick IDE 3.4 gui.bas" 10 > /dev/null || fail "gui.bas not opened"
ide_focus
xdotool key F5
first=$(wait_visible "First build" 180) || fail "F5 did not run the GUI program"
gui_close_box "$(head -1 <<< "$first")"
gui_gone "First build" 10 || fail "the program did not end"

# Design Mode: on (F9) it builds and runs; two counted edits ended by Enter rebuild and
# rerun, ending the earlier program.
ide_focus
xdotool key F9
wait_visible "First build" 180 > /dev/null || fail "Design Mode did not run the program"
ide_focus
xdotool key ctrl+Home Down End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 40 'again"'
xdotool key Return
wait_visible "First again" 180 > /dev/null || fail "Design Mode did not rerun the program after the edit"
gui_gone "First build" 10 || fail "Design Mode left the earlier program running"
ide_focus
xdotool key F9
gui_gone "First again" 10 || fail "switching Design Mode off did not end the program"

ide_exit
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE"
