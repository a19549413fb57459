#!/bin/bash
# automation.bas with the help browser's automation layer under Wine in Xvfb. It shows
# three messages titled "twdoctor", in this order: the unknown member, the enumeration
# error and the failed creation; each is kept as a screenshot and answered.
#   automation.sh HOME ARTIFACTS   (TARN_CROSS_BINARY_DIR names the cross build)
. "$(dirname "$(readlink -f "$0")")/helptools-session" automation "$1" "$2"

cp "$helptools/automation.bas" "$TARN_CROSS_BINARY_DIR/tools/doctor/twauto.obj" "$work/"
compile "$work" automation.bas
cd "$work" && gui_launch automation.exe
for message in unknown-member enumeration creation; do
  box=$(gui_wait twdoctor) || fail "no $message message"
  gui_shot "$box" "$artifacts/automation-$message.png"
  gui_keys "$box" Return
  # The next message has the same title: wait for this window to go.
  for ((tries = 40; tries > 0; tries--)); do
    xdotool getwindowname "$box" > /dev/null 2>&1 || break
    sleep 0.25
  done
  [ "$tries" -gt 0 ] || fail "the $message message stayed"
done
gui_wait_exit 30
[ "$GUI_EXIT_CODE" = 100 ] || fail "exit code $GUI_EXIT_CODE, expected 100"
echo "ok automation"
