#!/usr/bin/env bash
# Makes sure 32-bit i386 Linux programs start, which Wine's loader needs to run the
# programs we build. Some kernels are built without 32-bit user code: there the
# loader fails with "Exec format error". Only then does this script install
# qemu-user-static from bookworm-backports (the bookworm version takes about a minute
# per Wine process; the backports one a fraction of a second) and register it with
# binfmt_misc for i386 ELF executables. On a machine that runs 32-bit code it changes
# nothing. Idempotent and quiet when all is in place.
#   setup-i386.sh [probe-command...]     (default probe: wine --version)
set -euo pipefail

probe=("$@")
[[ ${#probe[@]} -gt 0 ]] || probe=(wine --version)

entry=tarnwick-i386
binfmt=/proc/sys/fs/binfmt_misc
emulator=/usr/bin/qemu-i386-static
stamp=/var/lib/tarnwick/$entry.version
# i386 ELF executables and shared objects (e_type 2 or 3), e_machine 3.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
# The same magic as /proc shows it, to find other registrations for i386.
magic_hex=7f454c4601010100000000000000000002000300

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"

fail() {
  echo "setup: 32-bit programs cannot run on this machine: $1" >&2
  echo "setup: the kernel has no 32-bit user code, so Wine cannot start. Run this setup" >&2
  echo "setup: as root (or with sudo) on a machine whose kernel offers binfmt_misc, or" >&2
  echo "setup: use a kernel with 32-bit emulation enabled." >&2
  exit 1
}

# Runs the probe; succeeds when it ran, fails only on "Exec format error".
runs_32bit() {
  local out
  out=$("${probe[@]}" 2>&1) && return 0
  if grep -q "Exec format error" <<<"$out"; then return 1; fi
  echo "setup: '${probe[*]}' failed:" >&2
  echo "$out" >&2
  exit 1
}

# Registrations for i386 other than ours: an older emulator's, to be replaced.
foreign_entries() {
  local other
  for other in "$binfmt"/*; do
    [[ ${other##*/} == "$entry" ]] && continue
    grep -qs "^magic $magic_hex" "$other" && echo "$other"
  done
  return 0
}

our_entry_is_current() {
  [[ -x $emulator ]] && grep -qsx enabled "$binfmt/$entry" &&
    [[ "$(cat "$stamp" 2>/dev/null)" == "$($emulator --version | head -n 1)" ]]
}

# Nothing to do when the probe runs and no stale registration is left to replace.
if [[ -z $(foreign_entries) ]] && { [[ ! -e $binfmt/$entry ]] || our_entry_is_current; }; then
  runs_32bit && exit 0
fi

major=$(dpkg-query -W -f='${Version}' qemu-user-static 2>/dev/null | sed -E 's/^[0-9]+://; s/[.+~-].*//' || true)
if [[ ${major:-0} -lt 10 ]]; then
  echo "setup: this kernel runs no 32-bit programs; installing qemu-user-static from bookworm-backports"
  sources=/etc/apt/sources.list.d/bookworm-backports.sources
  if ! grep -rqs "bookworm-backports" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    [[ -n "$uri" ]] || uri=http://deb.debian.org/debian
    printf 'Types: deb\nURIs: %s\nSuites: bookworm-backports\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$uri" | $sudo tee "$sources" > /dev/null || fail "cannot write $sources"
  fi
  log=$(mktemp)
  { $sudo apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
      -t bookworm-backports qemu-user-static; } > "$log" 2>&1 ||
    { cat "$log" >&2; fail "cannot install qemu-user-static from bookworm-backports"; }
  rm -f "$log"
fi
[[ -x $emulator ]] || fail "$emulator is missing after installing qemu-user-static"

if [[ ! -e $binfmt/register ]]; then
  $sudo mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null ||
    fail "cannot mount binfmt_misc at $binfmt"
fi

# The kernel checks the newest registration first, so an older one could shadow ours.
for other in $(foreign_entries); do
  echo -1 | $sudo tee "$other" > /dev/null || fail "cannot remove the registration $other"
done
# With flag F the kernel keeps open the emulator file it was given, so an entry made
# before the emulator was upgraded still runs the old one: register again whenever
# the emulator's version differs from the one recorded at registration.
if ! our_entry_is_current; then
  if [[ -e $binfmt/$entry ]]; then echo -1 | $sudo tee "$binfmt/$entry" > /dev/null; fi
  printf ':%s:M::%s:%s:%s:F\n' "$entry" "$magic" "$mask" "$emulator" |
    $sudo tee "$binfmt/register" > /dev/null || fail "cannot register $emulator with binfmt_misc"
  version=$($emulator --version | head -n 1)
  $sudo mkdir -p "${stamp%/*}"
  echo "$version" | $sudo tee "$stamp" > /dev/null
  echo "setup: 32-bit programs now run through $emulator ($version)"
fi

runs_32bit || fail "'${probe[*]}' still fails after registering $emulator"
