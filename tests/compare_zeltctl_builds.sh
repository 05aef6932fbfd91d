#!/usr/bin/env bash
# Runs the same 18 zeltctl commands with two builds on identical virtual mice and compares the
# traces, the mouse's state, the driver's state, the files written, stdout, stderr and the exit
# codes. Exits 1 when any command differs.
#   tests/compare_zeltctl_builds.sh OLD_ZELTCTL NEW_ZELTCTL
# Prints one line per command: "same" or "DIFF ..." (and the diff's first lines).
set -u
old=$1 new=$2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
setup() { # $1 zeltctl, $2 dir
  local z=$1 d=$2
  mkdir -p "$d/lib" "$d/config" "$d/data" "$d/run"; chmod 700 "$d/run"
  export XDG_CONFIG_HOME=$d/config XDG_DATA_HOME=$d/data XDG_RUNTIME_DIR=$d/run
  local g=(--virtual="$d/S" --virtual-time --macro-folder="$d/lib")
  "$z" "${g[@]}" macro new M1 >/dev/null
  printf '1 A CODE:8204\n0 50\n2 A CODE:0204\n' | "$z" "${g[@]}" macro set M1 >/dev/null
  "$z" "${g[@]}" macro assign gaming.9 M1 >/dev/null
  printf '7 FD02\n1 LeftKey CODE:00A1\n5 FA05\n0 96\n2 LeftKey CODE:0021\n8 00FC\n' | "$z" "${g[@]}" fire build 1 >/dev/null
  "$z" "${g[@]}" save "$d/profile.bin" >/dev/null
  "$z" "${g[@]}" dump "$d/image.bin" >/dev/null
}
cmds=(
  "read" "read --full" "show" "save @/out.bin" "load @/profile.bin" "reset 1" "reset 2" "apply"
  "peek 0x36 8" "poke 0x80 0102" "dump @/dump.bin" "write-image @/image.bin"
  "--fault=notready apply" "--fault=memtype=0 apply" "--fault=codes=3:7 show"
  "--fault=stuck=0x10 reset 1" "--mode=driver apply" "--mode=driver show")
run() { # $1 zeltctl, $2 dir, $3 cmd
  local z=$1 d=$2 c=${3//@/$2}
  local g=(--virtual="$d/S" --virtual-time --macro-folder="$d/lib" --trace="$d/trace")
  export XDG_CONFIG_HOME=$d/config XDG_DATA_HOME=$d/data XDG_RUNTIME_DIR=$d/run
  # shellcheck disable=SC2086
  "$z" "${g[@]}" $c > "$d/out" 2> "$d/err"; echo $? > "$d/rc"
  sed -i "s#$d#DIR#g" "$d/out" "$d/err"
}
setup "$old" "$work/base"
status=0
for c in "${cmds[@]}"; do
  rm -rf "$work/a" "$work/b"; cp -a "$work/base" "$work/a"; cp -a "$work/base" "$work/b"
  run "$old" "$work/a" "$c"; run "$new" "$work/b" "$c"
  diffs=()
  for f in trace S S.driver out err rc out.bin dump.bin; do
    [ -e "$work/a/$f" ] || [ -e "$work/b/$f" ] || continue
    cmp -s "$work/a/$f" "$work/b/$f" || diffs+=("$f")
  done
  if [ ${#diffs[@]} -eq 0 ]; then echo "same  $c"; else
    status=1
    echo "DIFF  $c: ${diffs[*]}"; diff <(cat "$work/a/trace" 2>/dev/null) <(cat "$work/b/trace" 2>/dev/null) | head -5
    diff "$work/a/err" "$work/b/err" | head -4
  fi
done
exit $status
