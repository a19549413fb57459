# The code index of a program lists its procedures, types, includes, created objects
# and labels in the order of the file, and Enter on an entry moves the caret there; the
# keywords window shows a category and an object type's members; the object inserter
# writes a BUTTON block at the caret that compiles.
crlf 'DECLARE FUNCTION Twice (n AS LONG) AS LONG' '$INCLUDE "helpers.inc"' 'DECLARE SUB Tick' \
  'DECLARE SUB Main (x AS LONG)' 'DECLARE SUB b1_click' 'TYPE point' '  x AS LONG' 'END TYPE' \
  'CREATE w AS FORM' '  CREATE b AS BUTTON' '  END CREATE' '' 'END CREATE' \
  'start:' 'SUB Main (x AS LONG)' 'END SUB' 'SUB Tick:' 'END SUB' 'SUB b1_click' 'END SUB' \
  'FUNCTION Twice (n AS LONG) AS LONG' '  RESULT = n * 2' 'END FUNCTION' 'w.ShowModal' > prog.bas
crlf 'DIM helped AS LONG' > helpers.inc
GUI_TIMEOUT=900
ide_start "$(winepath -w "$PWD/prog.bas" 2>/dev/null)"
index=$(wait_visible "Code Index") || fail "no code index after opening"
gui_shot "$index" "$artifacts/code_index.png"

# Entries in file order: "helpers.inc" (2), POINT (6), w AS FORM (9), b AS BUTTON (10),
# start: (14), Main (15), Tick (17), b1_click (19), Twice (21). Each Down moves one entry.
line_start() {
  head -$(($1 - 1)) prog.bas | tr -d '\r' | wc -c
}
for case in "1 2" "5 14" "7 17" "9 21"; do
  read -r downs line <<< "$case"
  gui_keys "$win" alt+s c
  index=$(wait_visible "Code Index") || fail "Code Index command did not show it"
  keys=()
  for _ in $(seq "$downs"); do keys+=(Down); done
  gui_keys "$index" "${keys[@]}" Return
  sleep 0.5
  expected=$(line_start "$line")
  [ "$(peek sel)" = "$expected $expected" ] || fail "entry $downs: caret at $(peek sel), expected line $line ($expected)"
done

# Keywords: the first category on start, then an object type's members.
gui_keys "$win" alt+h k
keywords=$(wait_visible "Keywords") || fail "no keywords window"
gui_shot "$keywords" "$artifacts/keywords_directives.png"
# The keyword list is grey, its text in the directives' colour (0x3070E0).
grep -q "#e07030" <<< "$(convert "$artifacts/keywords_directives.png" -unique-colors txt:- | tr 'A-F' 'a-f')" ||
  fail "directives not in their colour"
# Category 7 (index 6) is APPLICATION: PROPERTY:, ErrorLevel, Title, an empty row, ...
gui_click "$keywords" 80 30
xdotool key Home Down Down Down Down Down Down Return
sleep 0.5
gui_shot "$keywords" "$artifacts/keywords_application.png"
grep -q "#800000" <<< "$(convert "$artifacts/keywords_application.png" -unique-colors txt:- | tr 'A-F' 'a-f')" ||
  fail "object members not in their colour"
gui_keys "$keywords" Escape
sleep 0.5
xdotool search --onlyvisible --name '^Keywords$' > /dev/null && fail "Esc did not hide the keywords"

# The inserter: the caret on the empty line 12, BUTTON chosen, Insert Code.
ide_focus
xdotool key ctrl+Home Down Down Down Down Down Down Down Down Down Down Down
gui_keys "$win" alt+w i
inserter=$(wait_visible "Insert Object ") || fail "no insert object window"
xdotool key alt+Down Down Return
sleep 1
gui_shot "$inserter" "$artifacts/inserter_button.png"
gui_click "$inserter" 240 60
sleep 1
ide_focus
xdotool key ctrl+s
sleep 1
crlf 'create b1 as BUTTON' '  left=0: top=0' '  width=100: height=20' '  caption="My Text"' \
  '  onclick=b1_click' 'end create' > block.txt
grep -qF "$(cat block.txt)" prog.bas || fail "inserted block: $(sed -n 12,19p prog.bas)"
timeout 120 "$tarn" prog.bas > compile.txt 2>&1 || fail "the program with the block does not compile: $(cat compile.txt)"

# More kinds, each block written where the caret stands after the previous one: RICHEDIT
# gets 300 x 300 (its name occurs in RICHEDIT2); a GAUGE has no text, so no caption and
# no onclick; a FORM has its caption but no onclick.
insert_kind() {
  local keys=(Home)
  for _ in $(seq "$1"); do keys+=(Down); done
  gui_click "$inserter" 60 33
  xdotool key --delay 50 "${keys[@]}" Return
  sleep 1
  gui_click "$inserter" 240 60
  sleep 1
}
insert_kind 28
insert_kind 11
insert_kind 10
peek text | tr -d '\n' > editor.txt
crlf 'create re1 as RICHEDIT' '  left=0: top=0' '  width=300: height=300' '  caption="My Text"' \
  '  onclick=re1_click' 'end create' 'create gauge1 as GAUGE' '  left=0: top=0' \
  '  width=100: height=20' 'end create' 'create f1 as FORM' '  left=0: top=0' \
  '  width=300: height=300' '  caption="My Text"' 'end create' | tr -d '\r\n' > blocks.txt
grep -qF "$(cat blocks.txt)" editor.txt || fail "blocks of RICHEDIT, GAUGE, FORM: $(cat editor.txt)"

ide_exit
[ "$GUI_EXIT_CODE" = 0 ] || fail "exit code $GUI_EXIT_CODE"
