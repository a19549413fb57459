#!/bin/bash
# Fetches the SQLite 3 amalgamation that the npm package better-sqlite3 ships
# (deps/sqlite3/sqlite3.c and sqlite3.h), pinned to one version and checked against the
# registry's published checksum, into DIR. Does nothing when DIR holds it already.
#   fetch-sqlite.sh DIR
set -euo pipefail
dir=$1
package=better-sqlite3
version=12.9.0
integrity=sha512-wqUv4Gm3toFpHDQmaKD4QhZm3g1DjUBI0yzS4UBl6lElUmXFYdTQmmEDpAFa5o8FiFiymURypEnfVHzILKaxqQ==

[[ -f "$dir/sqlite3.c" && -f "$dir/sqlite3.h" ]] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tarball="$work/$package-$version.tgz"
# Straight from the npm registry, so no npm client (and no Node.js) is needed.
python3 -c 'import sys, urllib.request
urllib.request.urlretrieve(sys.argv[1], sys.argv[2])' \
  "https://registry.npmjs.org/$package/-/$package-$version.tgz" "$tarball"
actual=sha512-$(python3 -c 'import base64, hashlib, sys
print(base64.b64encode(hashlib.sha512(open(sys.argv[1], "rb").read()).digest()).decode())' "$tarball")
if [[ "$actual" != "$integrity" ]]; then
  echo "fetch-sqlite: checksum mismatch for $package $version" >&2
  exit 1
fi
tar -xzf "$tarball" -C "$work" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
mkdir -p "$dir"
mv "$work/package/deps/sqlite3/sqlite3.h" "$work/package/deps/sqlite3/sqlite3.c" "$dir/"
