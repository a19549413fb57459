#!/bin/sh
# Stands in for the linker when the benchmark times tarn from source to object module:
# it notes the size of the object that tarn handed over (in object-size) and leaves an
# empty executable, so that tarn finishes as after a successful link.
commands=
for arg in "$@"; do
  case "$arg" in
    @*) commands=${arg#@} ;;
  esac
done
[ -n "$commands" ] && [ -f "$commands" ] || exit 1
object=$(head -n 1 "$commands" | tr -d '\r"')
[ -f "$object" ] || exit 1
wc -c < "$object" > object-size
: > "${object%.*}.exe"
