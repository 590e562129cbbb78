#!/bin/sh
# Loads a Sundrift bundle into a headless Ardour session (ardour7-lua, dummy
# backend) and runs it for a second. Exits 77 (skipped) when ardour7-lua or
# the scanner is missing or the bundle was built with a sanitizer.
#   ardour_session.sh <ardour library dir> <bundle> [sanitized]
set -u
scanner_dir=$1
bundle=$2
sanitized=${3:-}
here=$(dirname "$0")

if [ -n "$sanitized" ]; then
  echo "skipped: the bundle carries a sanitizer runtime that Ardour cannot load"
  exit 77
fi
lua=$(command -v ardour7-lua) || {
  echo "skipped: no ardour7-lua"
  exit 77
}
[ -x "$scanner_dir/ardour-vst3-scanner" ] || {
  echo "skipped: no Ardour VST 3 scanner in $scanner_dir"
  exit 77
}

# A private home: Ardour finds the bundle in ~/.vst3 through the cache its
# scanner writes, and keeps its configuration and the session there too.
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.vst3" && cp -R "$bundle" "$home/.vst3/" || exit 1
# Ardour takes a cache older than the bundle for stale, and the scanner
# stamps it in whole seconds: date the copy back.
find "$home/.vst3" -exec touch -t 200001010000 {} + || exit 1
HOME=$home XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config \
  LD_LIBRARY_PATH=$scanner_dir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} \
  "$scanner_dir/ardour-vst3-scanner" -q "$home/.vst3/Sundrift.vst3" || {
  echo "FAILED: the scanner refused the bundle"
  exit 1
}
HOME=$home XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config \
  "$lua" "$here/ardour_session.lua" >"$home/session.log" 2>&1
grep -v 'new MIDI buffer' "$home/session.log"
grep -q '^sundrift session ok$' "$home/session.log" || {
  echo "FAILED: the session did not run the plug-in"
  exit 1
}
