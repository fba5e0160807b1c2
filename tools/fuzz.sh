#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address + undefined sanitizers) and runs them.
set -euo pipefail

usage() {
  cat <<'TEXT'
usage: tools/fuzz.sh [--jobs N] TARGET[,TARGET...]|all SECONDS

Builds the fuzz targets in build/fuzz and runs each for SECONDS, from a copy of its seed
corpus (fuzz/corpus/TARGET) with its dictionary (fuzz/TARGET.dict) when there is one.
Targets: pack_json, sound, picture, script, recording, save (all: every one).

  --jobs N   run up to N targets at once (default 1)
  --help     show this text

Each target's log goes to build/fuzz/runs/TARGET.log, the inputs it found to
build/fuzz/runs/TARGET.corpus, a crashing input to build/fuzz/runs/TARGET-crash-*.
Prints one line per target (runs, coverage, corpus); exit 0 when none crashed, 1 when one
did, 2 on a usage error.
TEXT
}

jobs=1
while [ $# -gt 0 ]; do
  case "$1" in
    --help|-h) usage; exit 0 ;;
    --jobs) [ $# -ge 2 ] || { usage >&2; exit 2; }; jobs=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "tools/fuzz.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -eq 2 ] || { usage >&2; exit 2; }
case "$2" in ''|*[!0-9]*) echo "tools/fuzz.sh: SECONDS must be a whole number, found '$2'" >&2; exit 2 ;; esac
case "$jobs" in ''|*[!0-9]*|0) echo "tools/fuzz.sh: --jobs needs a number from 1, found '$jobs'" >&2; exit 2 ;; esac

cd "$(dirname "$0")/.."
all="pack_json sound picture script recording save"
if [ "$1" = all ]; then targets=$all; else targets=$(echo "$1" | tr ',' ' '); fi
for t in $targets; do
  case " $all " in *" $t "*) ;; *) echo "tools/fuzz.sh: no fuzz target '$t' (targets: $all)" >&2; exit 2 ;; esac
done
seconds=$2

# Coverage instrumentation for the C decoders too (the picture library is compiled in).
cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTALVO_BUILD_FUZZ=ON -DTALVO_BUILD_TESTS=OFF -DTALVO_BUILD_BENCH=OFF -DTALVO_BUILD_FRONT=OFF \
  "-DCMAKE_CXX_FLAGS=-g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function" \
  "-DCMAKE_C_FLAGS=-g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function" >/dev/null
build_targets=""
for t in $targets; do build_targets="$build_targets ${t}_fuzz"; done
# shellcheck disable=SC2086
cmake --build build/fuzz -j "$(nproc)" --target $build_targets >/dev/null

runs=build/fuzz/runs
mkdir -p "$runs"
export UBSAN_OPTIONS="suppressions=$PWD/fuzz/ubsan.supp:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

run_one() {
  local t=$1 corpus="$runs/$1.corpus" dict=()
  rm -rf "$corpus"
  mkdir -p "$corpus"
  cp -r "fuzz/corpus/$t/." "$corpus"
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  local code=0
  "build/fuzz/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$runs/$t-" "${dict[@]}" "$corpus" >"$runs/$t.log" 2>&1 || code=$?
  local last
  last=$(grep -E '^#[0-9]+' "$runs/$t.log" | tail -1 || true)
  if [ "$code" -eq 0 ]; then
    echo "$t: clean in ${seconds} s: $last"
  else
    echo "$t: FAILED (exit $code), see $runs/$t.log: $(grep -m1 -E 'ERROR|SUMMARY|deadly' "$runs/$t.log" || true)"
  fi
  return "$code"
}

failed=0
pids=()
for t in $targets; do
  run_one "$t" &
  pids+=($!)
  if [ "${#pids[@]}" -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
