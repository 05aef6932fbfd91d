#!/usr/bin/env bash
# The window in a real X server against a virtual mouse that vanishes in the middle of Apply and
# comes back five seconds later: the window keeps answering while the mouse is gone, tells the
# user, and once the mouse is back it finds it, reads it and applies to it again.
#   usage (inside an X server, e.g. under xvfb-run): window_under_faults.sh ZELT_CONFIG ZELTCTL
set -euo pipefail
. "$(dirname "$0")/x_session.sh" window_under_faults "$@"
# The 40th write-data request of the session finds the mouse gone, well inside Apply's writes.
start_window --fault=vanishwrite=40:5000

# Presses OK (centred at the bottom) of every message dialog shown; prints how many there were.
dismiss_dialogs() {
  local count=0
  for dialog in $(message_dialogs); do
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    click_on "$dialog" $((WIDTH / 2)) $((HEIGHT - 24))
    count=$((count + 1))
  done
  echo "$count"
}

click 91 207    # Btn_Adv_1: the advanced page
click 361 575   # Btn_Apply_2: the mouse vanishes during the writes

# The user is told: a message dialog comes up within the next presence check.
shown=
for _ in $(seq 1 40); do
  [ -n "$(message_dialogs)" ] && { shown=1; break; }
  sleep 0.25
done
[ -n "$shown" ] || fail "no message told that the mouse went away"

# The user closes the message; the window still answers: a second start hands over to it and
# ends. (Without a window manager the raised window would cover a dialog still open.)
sleep 1
dismissed=$(dismiss_dialogs)
[ "$dismissed" -ge 1 ] || fail "no message dialog could be closed"
timeout 15 "$window_program" --virtual="$work/other.bin" || fail "the window no longer answers"
kill -0 "$pid" || fail "the window ended"

# The mouse is back five seconds after it went; the presence check finds it and reads it, which
# shows the main page again.
sleep 9
dismiss_dialogs >/dev/null
[ -z "$(message_dialogs)" ] || fail "a message dialog stays open"

click 91 207    # Btn_Adv_1
click 545 180   # the far right end of slider_DPI2 (the model snaps it to 6400)
click 361 575   # Btn_Apply_2
sleep 4
[ -z "$(message_dialogs)" ] || fail "the apply after the mouse came back showed a message"

close_window

"$zeltctl" --virtual="$state" --virtual-time show | grep -q '^  2  6400 ' ||
  fail "the mouse that came back does not hold DPI level 2 at 6400"
echo "window_under_faults: ok"
