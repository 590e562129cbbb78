#!/bin/sh
# Runs Ardour's VST 3 scanner on a Sundrift bundle and checks that it indexed
# the three classes without an error. Exits 77 (skipped) when the scanner is
# missing or the bundle was built with a sanitizer.
#   ardour_scan.sh <ardour library dir> <bundle> [sanitized]
set -u
scanner_dir=$1
bundle=$2
sanitized=${3:-}

if [ -n "$sanitized" ]; then
  echo "skipped: the bundle carries a sanitizer runtime that Ardour's scanner cannot load"
  exit 77
fi
scanner=$scanner_dir/ardour-vst3-scanner
if [ ! -x "$scanner" ]; then
  echo "skipped: no Ardour VST 3 scanner at $scanner"
  exit 77
fi

# The scanner writes its cache under the user's cache directory: give it a
# private one that goes away afterwards.
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
out=$home/scan.log
HOME=$home XDG_CACHE_HOME=$home/cache LD_LIBRARY_PATH=$scanner_dir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} \
  "$scanner" -v -f "$bundle" >"$out" 2>&1
status=$?
cat "$out"

fail() {
  echo "FAILED: $1"
  exit 1
}

[ "$status" -eq 0 ] || fail "the scanner exited with $status"
if grep -qi -e '^\[error\]' -e '^\[warning\]' "$out"; then fail "the scanner reported a problem"; fi
grep -q "^\[Info\]: FactoryInfo: 'Quillon'" "$out" || fail "vendor Quillon not reported"
grep -q '^\[Info\]: Class count: 3$' "$out" || fail "not three classes"
found=$(grep '^\[Info\]: Found Plugin: ' "$out" | sed 's/^\[Info\]: Found Plugin: //')
expected="Sundrift
Sundrift (2011 Stereo)
Sundrift (Plugin Match)"
[ "$found" = "$expected" ] || fail "found plug-ins: $found"

cache=$(find "$home/cache" -name '*.v3i' -type f)
[ -n "$cache" ] || fail "no cache file written"
for uid in 43409AC43B5241EB9F8AE9D3D68F57FF 041ED6A9CC2D493E81656EAE3A613F03 AD1D6D2C2D1D4C68963B06DC0E02473C; do
  grep -q "uid=\"$uid\"" $cache || fail "class $uid missing from the scanner's cache"
done
echo "Ardour's scanner indexed the three Sundrift classes"
