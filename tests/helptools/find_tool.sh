#!/bin/bash
# tarnfind under Wine in Xvfb, over a directory of fixture files beside it (the tool
# searches its own directory): the hit list of a command-line search, read back from the
# list control by probe.exe (which also finds the tool by its form class); a narrowed
# search typed into the search text; a search with a single hit, shown at once in the
# result window at its line; a search for the word at the caret; a hit in an HTML file; a
# search without hits; the IDE's line-feed argument; Esc ends the program with code 0.
#   find_tool.sh HOME ARTIFACTS
. "$(dirname "$(readlink -f "$0")")/helptools-session" find_tool "$1" "$2"

manual=$work/manual
mkdir -p "$manual" "$work/probe"
cp "$home/tarnfind.exe" "$manual/"
"$helptools/make-find-fixture" "$manual"
cp "$helptools/probe.bas" "$work/probe/"
compile "$work/probe" probe.bas

probe() {
  (cd "$work/probe" && timeout 30 wine probe.exe "$1" 2> /dev/null | tr -d '\r')
}

# The hit list must hold exactly these entries. The files come in the order the file
# system lists them, so entries are compared grouped by file, in their order within it.
expect_hits() {
  local expected actual
  expected=$(printf '%s\n' "$@" | sort -s -k1,1)
  actual=$(probe list | sort -s -k1,1)
  [ "$expected" = "$actual" ] || fail "$(printf 'hits differ:\n%s\n--- expected:\n%s' "$actual" "$expected")"
}

expect_state() {
  probe state | grep -qxF "$1" || fail "$(printf 'no "%s" in the state:\n%s' "$1" "$(probe state)")"
}

start_find() {
  cd "$manual" && gui_launch tarnfind.exe "$@"
  main=$(gui_wait "Tarnwick Find Text in Files 2.3") || fail "no main window"
  sleep 1
}

# The search text: Tab from the list (forwarded to the main form) moves the focus to it.
type_search() {
  gui_keys "$main" Tab End shift+Home
  xdotool type --delay 50 "$1"
  xdotool key Return
  sleep 2
}

line1='NOTES.TXT 1 ...ZEBRA leads the first line.  two zebras, one zebra here.  a line...'

# Two hits 12 characters apart give one entry, 40 apart two; a hit near the start of a
# file shows the file from its first character; line feeds and CRs become blanks; a Unix
# file's line is counted by its line feeds.
start_find ZEBRA
expect_hits "$line1" \
  'NOTES.TXT 2 ...RA leads the first line.  two zebras, one zebra here.  a line wi...' \
  'NOTES.TXT 4 ...rd, long enough to part them  zebra-----------------------------...' \
  'NOTES.TXT 4 ...------------------------------zebra end  it ends with zebra  ...' \
  'PAGE.HTM 1 ...<html><body><p>A zebra page</p></body></html> ...' \
  'UNIX.TXT 40 ...le line 39 of a unix file the zebra lives on line forty line 41 ...'
expect_state "search=ZEBRA"
expect_state "selected=0"
gui_shot "$main" "$artifacts/find_tool-hits.png"

# Blanks around the word narrow the search to the word alone.
type_search " zebra "
expect_hits \
  'NOTES.TXT 2 ...e first line.  two zebras, one zebra here.  a line without the w...' \
  'UNIX.TXT 40 ...ile line 39 of a unix file the zebra lives on line forty line 41...' \
  'PAGE.HTM 1 ...<html><body><p>A zebra page</p></body></html> ...'
expect_state "search= zebra "

gui_keys "$main" Escape
gui_wait_exit 10
[ "$GUI_EXIT_CODE" = 0 ] || fail "Esc ended with $GUI_EXIT_CODE"

# A single hit is shown at once, scrolled to its line, with the Unix file's lines broken.
start_find forty
result=$(gui_wait "TarnFind Result .*UNIX.TXT") || fail "no result window"
expect_state "first line=39"
expect_state "lines=61"
gui_shot "$result" "$artifacts/find_tool-result.png"

# F1 in the shown file searches for the word at the caret (the file's first word).
gui_keys "$result" F1
sleep 2
expect_state "search=line"
probe state | grep -q '^result=0 ' || fail "the result window stayed open"
probe list | grep -qxF "$line1" || fail "the word search did not list $line1"
gui_keys "$main" Escape
gui_wait_exit 10

# A single hit in an HTML file goes to the web browser, not to the result window.
start_find body
sleep 2
expect_hits 'PAGE.HTM 1 ...<html><body><p>A zebra page</p></body></html> ...'
probe state | grep -q '^result=0 ' || fail "an HTML hit opened the result window"
gui_keys "$main" Escape
gui_wait_exit 10

# No hit: an empty list, and the program goes on.
start_find qqqzzz
[ -z "$(probe list)" ] || fail "hits for qqqzzz"
expect_state "search=qqqzzz"
gui_keys "$main" Escape
gui_wait_exit 10

# The IDE's keyword help: a line feed before the word finds it only at line starts, the
# file's first line included; the search text then shows the word alone.
start_find "$(printf '\nZEBRA')"
expect_hits "$line1" \
  'NOTES.TXT 4 ...ord, long enough to part them  zebra----------------------------...'
expect_state "search=ZEBRA"
gui_keys "$main" Escape
gui_wait_exit 10
echo "ok find_tool"
