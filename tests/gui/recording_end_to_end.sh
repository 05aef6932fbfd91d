#!/usr/bin/env bash
# Recording on a desktop as a user has one: the window records what is done in another
# application's window. Into a new macro the macro page's Record takes a click of each of the
# five recorded buttons and typed keys in the other application; the fire editor's Record takes
# two left clicks there. Every press comes with its release where it happened, and the clicks on
# Stop are not recorded. The library holds the macro, the mouse the fire macro.
#   usage (inside an X server, e.g. under xvfb-run): recording_end_to_end.sh ZELT_CONFIG ZELTCTL
set -euo pipefail
. "$(dirname "$0")/x_session.sh" recording_end_to_end "$@"
# The gun display offers the function menu's Fire Macro entry on the gaming page.
mkdir -p "$XDG_CONFIG_HOME/zelt507k"
printf '[org]\nGD_Enable=1\n' >"$XDG_CONFIG_HOME/zelt507k/settings.ini"
"$zeltctl" --virtual="$state" --virtual-time show >/dev/null || fail "the virtual mouse did not start"

start_window
click_pause=0.7
# A record button is clicked as a user does: the pointer rests on it before the click.
click_after_rest() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.5; click "$1" "$2"; }
# In the other application's window: the pointer moves there, then the xdotool commands given.
in_other() {
  xdotool mousemove --window "$other" 30 30
  sleep 0.3
  xdotool "$@"
  sleep 0.5
}
# The event lines of a macro listing without its comments and delay lines.
events() { grep -v -e '^#' -e '^0 ' || true; }

new_macro Rec

click_after_rest 338 419   # Btn_Start: Record
[ -z "$(message_dialogs)" ] || fail "the recording started with a message (no system-wide capture?)"
# The first click gives the other application the focus; each click starts its implicit grab.
in_other click 1 sleep 0.2 click 3 sleep 0.2 click 2 sleep 0.2 click 8 sleep 0.2 click 9
in_other key a sleep 0.1 keydown shift sleep 0.1 key b sleep 0.1 keyup shift
click_after_rest 338 419   # Btn_Start: Stop
sleep 0.5

macro=$("$zeltctl" macro show Rec) || fail "the library has no macro Rec"
expected='1 LeftKey CODE:00A1
2 LeftKey CODE:0021
1 RightKey CODE:00A2
2 RightKey CODE:0022
1 MiddleKey CODE:00A4
2 MiddleKey CODE:0024
1 Backward CODE:00B0
2 Backward CODE:0030
1 Forward CODE:00A8
2 Forward CODE:0028
1 A CODE:8204
2 A CODE:0204
1 Shift CODE:8102
1 B CODE:8205
2 B CODE:0205
2 Shift CODE:0102'
[ "$(echo "$macro" | events | tail -n +2)" = "$expected" ] ||
  { echo "$macro" >&2; fail "the macro does not hold each press with its release, and only those"; }

click 91 167    # Btn_Second_1: the gaming page
click 275 203   # Key4: its function menu opens at the label's centre
click 315 384   # Key_FireMacro, the menu's last row: the fire page
sleep 2
# A double click on the page's background shows the hidden fire editor.
xdotool mousemove --window "$window" 200 640 click --repeat 2 --delay 80 1
sleep 0.7
click 481 401   # LB_FireMacroName: Fire Macro1
click 787 461   # rb_FireNoDelay
click_after_rest 354 601   # Btn_FireStart: Record
in_other click 1 sleep 0.3 click 1 sleep 0.3 click 3
click_after_rest 354 601   # Btn_FireStart: Stop
click 755 345   # Btn_FireConfirm: the fire macros go to the mouse
sleep 4

close_window

fired=$("$zeltctl" --virtual="$state" --virtual-time fire lines 1) ||
  fail "the mouse's first fire macro could not be read"
[ "$(echo "$fired" | events | tail -n +2)" = "1 LeftKey CODE:00A1
2 LeftKey CODE:0021
1 LeftKey CODE:00A1
2 LeftKey CODE:0021" ] || { echo "$fired" >&2; fail "the fire macro does not hold the two clicks"; }
echo "recording_end_to_end: ok"
