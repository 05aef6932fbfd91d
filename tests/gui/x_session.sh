# What the window's X server tests share, sourced by each:
#   . x_session.sh TEST_NAME ZELT_CONFIG ZELTCTL
# It makes the X server a desktop as a user has one: the openbox window manager, and another
# application ($other, an xterm in the screen's top right corner, beside where the window opens),
# whose window takes clicks (with the implicit grab a click starts) and keys. It gives a work
# folder removed at exit ($work), the virtual mouse's state file in it ($state), a private home
# with its own runtime, temporary, configuration, data, state and cache folders (the
# single-instance socket, the settings, the pointer settings and the macro library stay away from
# the user's and from other runs), and:
#   fail TEXT...             ends the test with TEXT
#   find_window NAME_REGEX   prints the first visible window so named, waiting up to 30 s for it
#   start_window [OPTION...] starts the window on $state, sets $pid and $window, waits for the read
#   click X Y                clicks the main window at X, Y; click_on WINDOW X Y another window
#   close_window             clicks the exit button and waits for the window to end with 0
#   new_macro NAME           opens the macro page and makes the macro NAME with New Macro
#   message_dialogs          prints the message dialogs shown (they carry the program's title)
test_name=$1
window_program=$2
zeltctl=$3
caption='ZELT507K Gaming Mouse v1.0'
work=$(mktemp -d)
state=$work/mouse.bin
pid=
desktop_pids=()
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  for desktop_pid in "${desktop_pids[@]}"; do kill "$desktop_pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$test_name: $*" >&2; exit 1; }

# xdotool's search stops with an X error when a window goes while it looks (the window manager
# and the program make and drop windows as they start): it is asked again until it answers.
find_window() {
  local found
  for _ in $(seq 1 150); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  return 1
}

# The window manager and the other application see the private home too.
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache HOME=$work/home
export TMPDIR=$work/tmp
mkdir -m 700 "$XDG_RUNTIME_DIR" "$TMPDIR" "$HOME"

openbox >"$work/openbox.log" 2>&1 &
desktop_pids+=($!)
# The window manager is up once it names the current desktop; a window mapped before that may
# stay unmanaged and unseen. A loaded machine may take many seconds: wait up to 30.
for _ in $(seq 1 300); do
  xdotool get_desktop >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool get_desktop >/dev/null 2>&1 ||
  fail "the window manager did not start: $(cat "$work/openbox.log")"
xterm -geometry 12x4-0+0 -title other -e sleep 600 >/dev/null 2>&1 &
desktop_pids+=($!)
other=$(find_window '^other$') || fail "the other application's window did not appear"
# The other application has the focus, as the window manager gives it to a new window.
for _ in $(seq 1 300); do
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$other" ] && break
  xdotool windowactivate "$other" 2>/dev/null || true
  sleep 0.1
done
[ "$(xdotool getactivewindow 2>/dev/null)" = "$other" ] ||
  fail "no window manager gave the other application the focus"

start_window() {
  "$window_program" --virtual="$state" "$@" &
  pid=$!
  window=$(find_window "^${caption}\$") || fail "no window titled '$caption' appeared"
  # Time for the start-up timer to find and read the virtual mouse.
  sleep 4
}

click_on() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep "${click_pause:-0.5}"; }
click() { click_on "$window" "$1" "$2"; }

close_window() {
  click 992 36    # Btn_Exit_ of the page shown
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$pid" 2>/dev/null && fail "the window did not close"
  wait "$pid" || fail "the window ended with an error"
  pid=
}

new_macro() {
  click 91 287    # Btn_Macro_1: the macro page
  click 251 379   # Btn_New: the name dialog opens with the focus in its field
  xdotool type --delay 50 "$1"
  xdotool key Return
  sleep 0.7
}

message_dialogs() {
  xdotool search --onlyvisible --name '^ZELT507K Gaming Mouse$' 2>/dev/null || true
}
