#!/bin/bash
# The help browser under Wine in Xvfb. First its own logic (doctor_logic.bas: history,
# back and forward, the width rule, the gauge) with its real windows and procedures and
# a stand-in control that raises the browser control's events. Then twdoctor.exe itself:
# its window at the narrow width with the start page in the address field, and a search
# typed into its search field, which starts tarnfind with that text.
#   doctor.sh HOME ARTIFACTS   (TARN_CROSS_BINARY_DIR names the cross build)
. "$(dirname "$(readlink -f "$0")")/helptools-session" doctor "$1" "$2"

doctor_sources=$helptools/../../tools/doctor
mkdir -p "$work/logic" "$work/manual" "$work/probe"
cp "$helptools/doctor_logic.bas" "$doctor_sources"/*.inc \
   "$TARN_CROSS_BINARY_DIR/tools/doctor/twauto.obj" \
   "$TARN_CROSS_BINARY_DIR/tests/helptools/fake_browser.obj" "$work/logic/"
compile "$work/logic" doctor_logic.bas
cd "$work/logic" && gui_launch doctor_logic.exe
gui_wait_exit 60
[ "$GUI_EXIT_CODE" = 100 ] || fail "doctor_logic: exit code $GUI_EXIT_CODE, expected 100"

cp "$home/twdoctor.exe" "$home/tarnfind.exe" "$work/manual/"
printf '<html><body><h1>Contents</h1></body></html>\r\n' > "$work/manual/contents.html"
"$helptools/make-find-fixture" "$work/manual"
cp "$helptools/probe.bas" "$work/probe/"
compile "$work/probe" probe.bas
cd "$work/manual" && gui_launch twdoctor.exe
doctor=$(gui_wait "Tarnwick Doctor 1.1") || fail "no browser window"
sleep 2
read -r x y width height < <(gui_geometry "$doctor")
[ "$width" = 684 ] || fail "the browser window is $width wide, expected 684"
gui_shot "$doctor" "$artifacts/doctor.png"

# The search field ends 3 pixels (the frame) left of the window's right edge, 23 pixels
# (frame and caption) below its top.
gui_click "$doctor" $((width - 66)) 33
xdotool type --delay 50 " zebra "
xdotool key Return
gui_wait "Tarnwick Find Text in Files 2.3" > /dev/null || fail "the search did not start tarnfind"
sleep 2
state=$(cd "$work/probe" && timeout 30 wine probe.exe state 2> /dev/null | tr -d '\r')
grep -qxF "search= zebra " <<< "$state" || fail "tarnfind got another search: $state"
echo "ok doctor"
