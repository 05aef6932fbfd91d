#!/usr/bin/env bash
# The window in a real X server: start it on a virtual mouse kept in a state file, wait for it by
# its caption, drag it by its background, click the far end of DPI level 2's slider on the
# advanced page (the model snaps it to its last position, 6400), apply, check that a second start
# hands over to the first and ends, close the window, and find the change in the state file.
#   usage (inside an X server, e.g. under xvfb-run): window_end_to_end.sh ZELT_CONFIG ZELTCTL
set -euo pipefail
. "$(dirname "$0")/x_session.sh" window_end_to_end "$@"
"$zeltctl" --virtual="$state" --virtual-time show | grep -q '^  2  1600 ' ||
  fail "the fresh virtual mouse does not start with DPI level 2 at 1600"

start_window
# Dragging the background moves the window (the window manager takes the pointer for it).
eval "$(xdotool getwindowgeometry --shell "$window")"
x_before=$X y_before=$Y
xdotool mousemove --window "$window" 200 640 mousedown 1 sleep 0.2 mousemove_relative 5 5 \
  sleep 0.2 mousemove_relative 35 25 sleep 0.3 mouseup 1
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X" -ge $((x_before + 30)) ] && [ "$Y" -ge $((y_before + 20)) ] ||
  fail "dragging the background by 40, 30 moved the window from $x_before, $y_before to $X, $Y"

click 91 207    # Btn_Adv_1: the advanced page
click 545 180   # the far right end of slider_DPI2
click 361 575   # Btn_Apply_2
sleep 4

# A second start finds the first, asks it to come to the front, and ends at once.
start=$(date +%s)
timeout 15 "$window_program" --virtual="$work/other.bin" || fail "the second start did not end with 0"
[ $(( $(date +%s) - start )) -lt 10 ] || fail "the second start took too long"
[ ! -e "$work/other.bin" ] || fail "the second start opened a mouse of its own"
kill -0 "$pid" || fail "the first window ended"

close_window

"$zeltctl" --virtual="$state" --virtual-time show | grep -q '^  2  6400 ' ||
  fail "the state file does not hold DPI level 2 at 6400"
echo "window_end_to_end: ok"
