#!/bin/sh
# Stands in for the linker: keeps a copy of the object module tarn handed over (the
# first line of the response file) as kept.obj and leaves an empty executable, so that
# tarn finishes as after a successful link.
commands=
for arg in "$@"; do
  case "$arg" in
    @*) commands=${arg#@} ;;
  esac
done
[ -n "$commands" ] && [ -f "$commands" ] || exit 1
object=$(head -n 1 "$commands" | tr -d '\r"')
[ -f "$object" ] || exit 1
cp "$object" kept.obj
: > "${object%.*}.exe"
