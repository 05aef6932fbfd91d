# What the window's X server tests share, sourced by each:
#   . x_session.sh TEST_NAME ZELT_CONFIG ZELTCTL
# It gives a work folder removed at exit ($work), the virtual mouse's state file in it ($state),
# private runtime, temporary, configuration and data folders (the single-instance socket, the
# pointer settings and the macro library stay away from the user's and from other runs), and:
#   fail TEXT...             ends the test with TEXT
#   start_window [OPTION...] starts the window on $state, sets $pid and $window, waits for the read
#   click X Y                clicks the main window at X, Y; click_on WINDOW X Y another window
#   close_window             clicks the exit button and waits for the window to end with 0
test_name=$1
window_program=$2
zeltctl=$3
caption='ZELT507K Gaming Mouse v1.0'
work=$(mktemp -d)
state=$work/mouse.bin
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$test_name: $*" >&2; exit 1; }

export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export TMPDIR=$work/tmp
mkdir -m 700 "$XDG_RUNTIME_DIR" "$TMPDIR"

start_window() {
  "$window_program" --virtual="$state" "$@" &
  pid=$!
  window=$(timeout 30 xdotool search --sync --name "^${caption}\$" | head -n 1) ||
    fail "no window titled '$caption' appeared"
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
