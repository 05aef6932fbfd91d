#!/usr/bin/env bash
# The fire page in a real X server: a virtual mouse whose first fire macro fires three shots is
# kept in a state file; the window starts on it with the gun display on, opens the fire page from
# button 4's function menu on the gaming page, sets gun key 1's count to 7 and confirms; after the
# window closed, the mouse's first fire macro fires seven shots.
#   usage (inside an X server, e.g. under xvfb-run): fire_end_to_end.sh ZELT_CONFIG ZELTCTL
set -euo pipefail
. "$(dirname "$0")/x_session.sh" fire_end_to_end "$@"
# The gun display offers the function menu's Fire Macro entry on the gaming page.
mkdir -p "$XDG_CONFIG_HOME/zelt507k"
printf '[org]\nGD_Enable=1\n' >"$XDG_CONFIG_HOME/zelt507k/settings.ini"

printf '00\n7 FD02\n1 LeftKey CODE:00A1\n5 FA05\n0 96\n2 LeftKey CODE:0021\n8 00FC\n' |
  "$zeltctl" --virtual="$state" --virtual-time fire build 1 >/dev/null ||
  fail "zeltctl could not put a fire macro into the virtual mouse"
"$zeltctl" --virtual="$state" --virtual-time fire show | grep -q '^record 1: release 0, count 3,' ||
  fail "the virtual mouse's first fire macro does not fire three shots"

start_window
click 91 167    # Btn_Second_1: the gaming page
click 275 203   # Key4: its function menu opens at the label's centre
click 315 384   # Key_FireMacro, the menu's last row: the fire page, gun key 1 selected
sleep 2
click 586 108   # Edt_FireCnt1
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" 7
sleep 0.5
click 755 345   # Btn_FireConfirm
sleep 4

close_window

"$zeltctl" --virtual="$state" --virtual-time fire show | grep -q '^record 1: release 0, count 7,' ||
  fail "the state file's first fire macro does not fire seven shots"
echo "fire_end_to_end: ok"
