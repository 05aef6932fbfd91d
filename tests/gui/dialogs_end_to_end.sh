#!/usr/bin/env bash
# The skinned dialogs typed into through a real X server. The combination-key dialog, opened from
# the function menu's User-defined entry for button 4, takes Ctrl and Shift from its boxes and A
# from the keyboard; Apply writes it. On the macro page a recorded macro gets a delay line through
# the content list's context panel and the insert panel, the delay dialog, opened by Edit, changes
# it to 256 ms, and the single-key dialog changes the recorded press of A into B. The mouse holds
# the combination and the library the edited macro after the window has closed.
#   usage (inside an X server, e.g. under xvfb-run): dialogs_end_to_end.sh ZELT_CONFIG ZELTCTL
set -euo pipefail
. "$(dirname "$0")/x_session.sh" dialogs_end_to_end "$@"
"$zeltctl" --virtual="$state" --virtual-time show >/dev/null || fail "the virtual mouse did not start"

start_window
click_pause=0.7
# The dialog window titled $1, once it is there, with the keyboard's focus.
dialog() {
  local found
  found=$(find_window "^$1\$") || fail "no dialog titled '$1'"
  xdotool windowfocus --sync "$found"
  sleep 0.3
  echo "$found"
}
right_click() { xdotool mousemove --window "$window" "$1" "$2" click 3; sleep 0.7; }

click 275 203   # Key4: the function menu opens at its middle
click 300 311   # Key_Assembly: the combination-key dialog
assembly=$(dialog 'Assembly Key')
click_on "$assembly" 38 118   # CB_Ctrl: modifiers are chosen with the boxes only
click_on "$assembly" 108 118  # CB_Shift
xdotool key a
click_on "$assembly" 95 165   # IB_Confirm
click 361 575   # Btn_Apply_1
sleep 4

new_macro Dly
click 338 419   # Btn_Start: Record
xdotool key a
sleep 0.7
click 338 419   # Btn_Start: Stop
right_click 600 131   # the first content row: its context panel at the pointer
click 660 168   # Btn_Insert: the insert panel, Insert Delay Front chosen
click 882 281   # Btn_OK: a 50 ms delay line before the first row, selected
right_click 600 131
click 660 192   # Btn_Edit: the delay dialog
dialog 'Input Delay Time' >/dev/null
xdotool type --delay 50 '256'   # a whole number of 8 ms steps, as the record keeps delays
xdotool key Return
sleep 0.7
right_click 600 153   # the second row, the press of A
click 660 214   # Btn_Edit: the single-key dialog takes the last key pressed
key_dialog=$(dialog 'Input One Key')
xdotool key b
sleep 0.3
click_on "$key_dialog" 95 165   # OK

close_window

shown=$("$zeltctl" --virtual="$state" --virtual-time show)
echo "$shown" | sed -n '/^buttons of key mode 1/,/^buttons of key mode 2/p' |
  grep -q "^  4  020304 " || { echo "$shown" >&2; fail "button 4 does not hold Ctrl+Shift+A"; }
lines=$("$zeltctl" macro show Dly) || fail "the library has no macro Dly"
# The inserted line is the first row, changed in place; the press of A became a press of B.
echo "$lines" | grep -q '^# row 0: 256 ms$' ||
  { echo "$lines" >&2; fail "the first row is not the delay line changed to 256 ms"; }
echo "$lines" | grep -q '^1 B CODE:8205$' ||
  { echo "$lines" >&2; fail "the press of A was not changed to B in the single-key dialog"; }
echo "dialogs_end_to_end: ok"
