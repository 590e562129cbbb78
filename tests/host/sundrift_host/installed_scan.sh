#!/bin/sh
# Installs the build into a private staging root (DESTDIR) and runs Ardour's
# scanner on the installed copy of Sundrift.vst3; nothing is left behind.
#   installed_scan.sh <cmake> <build dir> <install dir of the bundles> <ardour library dir> [sanitized]
set -u
cmake=$1
build=$2
vst3_dir=$3
scanner_dir=$4
sanitized=${5:-}
if [ -n "$sanitized" ]; then
  echo "skipped: the bundle carries a sanitizer runtime that Ardour's scanner cannot load"
  exit 77
fi

stage=$(mktemp -d) || exit 1
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage "$cmake" --install "$build" >"$stage/install.log" 2>&1 || {
  cat "$stage/install.log"
  echo "FAILED: install"
  exit 1
}
installed=$stage$vst3_dir/Sundrift.vst3
[ -f "$installed/Contents/x86_64-linux/Sundrift.so" ] || {
  cat "$stage/install.log"
  echo "FAILED: no bundle at $installed"
  exit 1
}
sh "$(dirname "$0")/ardour_scan.sh" "$scanner_dir" "$installed" "$sanitized"
