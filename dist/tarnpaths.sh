# Sourced by the tool wrappers. tarn.exe under Wine writes rsrc.rc and link.cmd with
# Windows paths (Z:\dir\file, sub\\file in the script); the LLVM tools on Linux need
# Unix ones. unix_paths FILE prints FILE with every "\" (a doubled one counts once)
# turned into "/" and every drive letter at the start of a line or after a quote
# replaced by the directory Wine maps it to. The native tarn's files pass unchanged.
unix_paths() {
  rules='s|\\\\|/|g; s|\\|/|g'
  for drive in "${WINEPREFIX:-$HOME/.wine}"/dosdevices/?:; do
    [ -e "$drive" ] || continue
    letter=${drive##*/}
    letter=${letter%:}
    upper=$(printf %s "$letter" | tr a-z A-Z)
    target=$(readlink -f "$drive" | sed 's/[\\&#]/\\&/g')
    rules="$rules; s#\\(^\\|\"\\)[$letter$upper]:/#\\1${target%/}/#g"
  done
  sed -e "$rules" "$1"
}
