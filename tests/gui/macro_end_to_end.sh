#!/usr/bin/env bash
# A macro made in the window reaches the mouse: start the window on a virtual mouse kept in a state
# file, make a macro with New Macro (its name typed into the name dialog), record the key A into it
# system-wide with Record / Stop, give it to button 4 through the function menu's Base Macro list,
# apply, close the window, and find the macro in slot 1 of the mouse and its code on button 4.
#   usage (inside an X server, e.g. under xvfb-run): macro_end_to_end.sh ZELT_CONFIG ZELTCTL
set -euo pipefail
. "$(dirname "$0")/x_session.sh" macro_end_to_end "$@"
"$zeltctl" --virtual="$state" --virtual-time show >/dev/null || fail "the virtual mouse did not start"

start_window
click_pause=0.7
hover() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.7; }

new_macro Mac1

click 338 419   # Btn_Start: Record
xdotool key a
sleep 0.7
click 338 419   # Btn_Start: Stop (its own click is not recorded)
sleep 0.5

click 91 127    # Btn_Main_1: the office page
click 275 203   # Key4: the function menu opens at its middle
hover 300 336   # Key_Macro (Base Macro): the macro list opens beside it
click 480 336   # the list's first row, the macro just made
click 361 575   # Btn_Apply_1
sleep 4

close_window

shown=$("$zeltctl" --virtual="$state" --virtual-time show)
echo "$shown" | sed -n '/^buttons of key mode 1/,/^buttons of key mode 2/p' |
  grep -q '^  4  060121  Mac1$' || { echo "$shown" >&2; fail "button 4 does not play slot 1 (Mac1)"; }
"$zeltctl" --virtual="$state" --virtual-time dump "$work/memory.bin" ||
  fail "the mouse's memory could not be read"
# Slot 1: the name field at 0x100, the record at 0x120 (stop mode, length, then the events: the
# press of A first, and its release among them).
[ "$(od -An -tx1 -j 256 -N 8 "$work/memory.bin" | tr -d ' \n')" = 004d006100630031 ] ||
  fail "slot 1 does not hold the name Mac1"
# Only A (the length byte counts itself): its press, perhaps the pause before its release, its
# release; the click on Stop would add a pause and a left-button press.
length=$(od -An -tu1 -j 289 -N 1 "$work/memory.bin" | tr -d ' \n')
events=$(od -An -tx1 -j 290 -N $((length - 1)) "$work/memory.bin" | tr -d '\n')
case "$events" in
  ' 82 04 02 04' | ' 82 04 fe '??' 02 04') ;;
  *) fail "slot 1 holds other events than the press and release of A: $events" ;;
esac
echo "macro_end_to_end: ok"
