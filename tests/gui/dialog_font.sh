# Each font dialog is accepted with Enter (its OK button is the default); the program
# checks the results and reports 100.
gui_launch "$program"
gui_wait "Font owner" > /dev/null || fail "no form"
closed=
for round in 1 2; do
  dialog=$(gui_wait "Font") || fail "no font dialog (round $round)"
  tries=40
  while [ "$dialog" = "$closed" ] && [ "$tries" -gt 0 ]; do
    sleep 0.25
    dialog=$(gui_wait "Font") || fail "no font dialog (round $round)"
    tries=$((tries - 1))
  done
  sleep 1
  [ "$round" = 2 ] && gui_shot "$dialog" "$artifacts/dialog_font.png"
  gui_keys "$dialog" Return
  closed=$dialog
done
gui_wait_exit 20
[ "$GUI_EXIT_CODE" = 100 ] || fail "exit code $GUI_EXIT_CODE, expected 100"
