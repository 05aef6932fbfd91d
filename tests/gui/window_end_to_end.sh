#!/usr/bin/env bash
# The window in a real X server: start it on a virtual mouse kept in a state file, wait for it by
# its caption, click the far end of DPI level 2's slider on the advanced page (the model snaps it
# to its last position, 6400), apply, check that a second start hands over to the first and ends,
# close the window, and find the change in the state file.
#   usage (inside an X server, e.g. under xvfb-run): window_end_to_end.sh ZELT_CONFIG ZELTCTL
set -euo pipefail
window_program=$1
zeltctl=$2
caption='ZELT507K Gaming Mouse v1.0'
work=$(mktemp -d)
state=$work/mouse.bin
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "window_end_to_end: $*" >&2; exit 1; }

# A private runtime folder keeps the single-instance socket away from other runs, and a private
# configuration folder keeps the pointer settings the window writes away from the user's.
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$zeltctl" --virtual="$state" --virtual-time show | grep -q '^  2  1600 ' ||
  fail "the fresh virtual mouse does not start with DPI level 2 at 1600"

"$window_program" --virtual="$state" &
pid=$!
window=$(timeout 30 xdotool search --sync --name "^${caption}\$" | head -n 1) ||
  fail "no window titled '$caption' appeared"
# Time for the start-up timer to find and read the virtual mouse.
sleep 4

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
click 91 207    # Btn_Adv_1: the advanced page
click 575 180   # the far right end of slider_DPI2
click 361 575   # Btn_Apply_2
sleep 4

# A second start finds the first, asks it to come to the front, and ends at once.
start=$(date +%s)
timeout 15 "$window_program" --virtual="$work/other.bin" || fail "the second start did not end with 0"
[ $(( $(date +%s) - start )) -lt 10 ] || fail "the second start took too long"
[ ! -e "$work/other.bin" ] || fail "the second start opened a mouse of its own"
kill -0 "$pid" || fail "the first window ended"

click 992 36    # Btn_Exit_3
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the window did not close"
wait "$pid" || fail "the window ended with an error"
pid=

"$zeltctl" --virtual="$state" --virtual-time show | grep -q '^  2  6400 ' ||
  fail "the state file does not hold DPI level 2 at 6400"
echo "window_end_to_end: ok"
