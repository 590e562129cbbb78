#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, every library instrumented) and runs each one
# from its committed seed corpus for the given number of seconds (default
# 60), all targets at once. Any finding fails the run.
#
#   fuzz/run.sh [seconds]
#
# The corpus is copied to a temporary directory first, so runs never grow
# the committed one. Findings land in $SUNDRIFT_FUZZ_BUILD/findings/<target>/
# (crash-*, oom-*, timeout-*, leak-*); replay one with
#   build/fuzz-clang/fuzz/fuzz_<target> <file>
#
# Longer local run before a release or after changing host-facing input
# handling: ten minutes per target, then look at the executions per second
# in the summary (each target runs in one process; with more cores, raise
# SUNDRIFT_FUZZ_JOBS to run more in parallel):
#   fuzz/run.sh 600
#
# The seeds are made by our own generator (seed_generator.cpp); after
# changing a target's input layout, rewrite them with
#   rm -rf fuzz/corpus && build/fuzz-clang/fuzz/fuzz_seeds fuzz/corpus
#
# Environment: SUNDRIFT_FUZZ_BUILD (build directory, default build/fuzz-clang),
# SUNDRIFT_FUZZ_CC / SUNDRIFT_FUZZ_CXX (default clang-14 / clang++-14),
# SUNDRIFT_FUZZ_JOBS (targets running at once, default 8),
# SUNDRIFT_FUZZ_KEEP=1 (keep the grown working corpora and logs).
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SUNDRIFT_FUZZ_BUILD:-$root/build/fuzz-clang}
cc=${SUNDRIFT_FUZZ_CC:-clang-14}
cxx=${SUNDRIFT_FUZZ_CXX:-clang++-14}
jobs=${SUNDRIFT_FUZZ_JOBS:-8}
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DSUNDRIFT_BUILD_TESTS=ON -DSUNDRIFT_BUILD_BENCHMARKS=OFF -DSUNDRIFT_BUILD_FUZZERS=ON \
  "-DCMAKE_C_FLAGS=$sanitize" "-DCMAKE_CXX_FLAGS=$sanitize" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
  "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" \
  "-DCMAKE_MODULE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target fuzzers

work=$(mktemp -d)
if [[ "${SUNDRIFT_FUZZ_KEEP:-0}" != 1 ]]; then
  trap 'rm -rf "$work"' EXIT
fi

# Every corpus directory names a target: fuzz/corpus/<t> is run by fuzz_<t>.
targets=()
for dir in "$root"/fuzz/corpus/*/; do
  targets+=("$(basename "$dir")")
done

run_one() {
  local t=$1
  mkdir -p "$work/$t" "$build/findings/$t"
  cp "$root/fuzz/corpus/$t/"* "$work/$t/"
  local rc=0
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t/" "$work/$t" >"$work/$t.log" 2>&1 || rc=$?
  echo "$rc" >"$work/$t.rc"
}

failed=0
running=0
for t in "${targets[@]}"; do
  if [[ ! -x "$build/fuzz/fuzz_$t" ]]; then
    echo "fuzz: no target fuzz_$t for corpus $t" >&2
    failed=1
    continue
  fi
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  run_one "$t" &
  running=$((running + 1))
done
wait

for t in "${targets[@]}"; do
  [[ -f "$work/$t.rc" ]] || continue
  if [[ "$(cat "$work/$t.rc")" == 0 ]]; then
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$t.log")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log")
    echo "fuzz: $t ok: $runs runs, $rate per second"
  else
    echo "fuzz: $t FAILED; log tail:" >&2
    tail -n 40 "$work/$t.log" >&2
    failed=1
  fi
done
if [[ "${SUNDRIFT_FUZZ_KEEP:-0}" == 1 ]]; then
  echo "fuzz: working corpora and logs kept in $work"
fi
exit $failed
