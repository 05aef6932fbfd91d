#!/usr/bin/env bash
# Builds the fuzz preset and runs every libFuzzer target (or the ones named) for SECONDS seconds
# each, one after the other.
#   fuzz/run.sh [--inputs=N] SECONDS [TARGET...]
# --inputs=N ends a target after N inputs when that comes before SECONDS (long runs).
# Seeds come from fuzz/corpus/<target>/ when that folder exists (it is only read), the dictionary
# from fuzz/dict/<target>.dict and further libFuzzer flags (one a line, "#" comments) from
# fuzz/options/<target>.txt when there are such files; new inputs go to
# build/fuzz/corpus/<target>/, crash inputs to build/fuzz/crashes/, each target's log to
# build/fuzz/<target>.log. Every run ends with a table of each target's inputs, inputs per second
# and new inputs (also in build/fuzz/summary.txt). Exits non-zero when the build fails or any
# target finds a crash, a leak or a timeout.
set -euo pipefail
cd "$(dirname "$0")/.."

inputs=
if [[ "${1:-}" == --inputs=* ]]; then
  inputs=${1#--inputs=}
  shift
  if ! [[ "$inputs" =~ ^[1-9][0-9]*$ ]]; then
    echo "fuzz/run.sh: --inputs takes a positive whole number" >&2
    exit 2
  fi
fi
seconds=${1:-}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: fuzz/run.sh [--inputs=N] SECONDS [TARGET...]" >&2
  exit 2
fi
shift

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
for target in "${targets[@]}"; do
  if [ ! -f "fuzz/$target.cpp" ]; then
    echo "fuzz/run.sh: no target $target (fuzz/$target.cpp)" >&2
    exit 2
  fi
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

build=build/fuzz
mkdir -p "$build/corpus" "$build/crashes"
summary="$build/summary.txt"
printf '%-28s %12s %10s %6s  %s\n' target inputs inputs/s new result >"$summary"
failed=()
for target in "${targets[@]}"; do
  binary="$build/fuzzers/$target"
  log="$build/$target.log"
  corpus=("$build/corpus/$target")
  mkdir -p "${corpus[0]}"
  [ -d "fuzz/corpus/$target" ] && corpus+=("fuzz/corpus/$target")
  options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
           -artifact_prefix="$build/crashes/$target-")
  [ -f "fuzz/dict/$target.dict" ] && options+=(-dict="fuzz/dict/$target.dict")
  if [ -f "fuzz/options/$target.txt" ]; then
    while read -r flag; do options+=("$flag"); done < <(grep -v '^[[:space:]]*\(#\|$\)' "fuzz/options/$target.txt")
  fi
  [ -n "$inputs" ] && options+=(-runs="$inputs")
  echo "== $target: ${seconds}s${inputs:+ or $inputs inputs}" >&2
  result=ok
  if ! "$binary" "${options[@]}" "${corpus[@]}" 2>"$log"; then
    tail -n 40 "$log" >&2
    failed+=("$target")
    result=FAILED
  fi
  stat() { awk -v key="stat::$1:" '$1 == key { print $2 }' "$log"; }
  printf '%-28s %12s %10s %6s  %s\n' "$target" "$(stat number_of_executed_units)" \
    "$(stat average_exec_per_sec)" "$(stat new_units_added)" "$result" | tee -a "$summary" >&2
done

echo >&2
cat "$summary" >&2
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $build/crashes/)" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds}s${inputs:+ (or $inputs inputs)} each without a finding" >&2
