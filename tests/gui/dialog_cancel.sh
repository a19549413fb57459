# The open dialog appears twice with its caption (a screenshot is taken of the first);
# each time its close box cancels it. The program checks Execute's results and the file
# name: 100.
gui_launch "$program"
gui_wait "Dialog owner" > /dev/null || fail "no form"
closed=
for round in 1 2; do
  dialog=$(gui_wait "Pick a file") || fail "no open dialog (round $round)"
  # The second dialog has the first one's title: wait for the new window.
  tries=40
  while [ "$dialog" = "$closed" ] && [ "$tries" -gt 0 ]; do
    sleep 0.25
    dialog=$(gui_wait "Pick a file") || fail "no open dialog (round $round)"
    tries=$((tries - 1))
  done
  [ "$dialog" != "$closed" ] || fail "the first dialog stayed open"
  sleep 1
  [ "$round" = 1 ] && gui_shot "$dialog" "$artifacts/dialog_open.png"
  gui_close_box "$dialog"
  closed=$dialog
done
gui_gone "Pick a file" 10 || fail "the second dialog stayed open"
gui_wait_exit 20
[ "$GUI_EXIT_CODE" = 100 ] || fail "exit code $GUI_EXIT_CODE, expected 100"
