# Shell functions for end-to-end tests of the programs on a real terminal
# (tmux) and a real spooler (a private cupsd). Source it from a test script:
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_require tmux                 # exit 77 (skip) when a tool is missing
#   e2e_tmux_start ./build/bin/crowdverse     # 80x25 pane, TERM=xterm-256color
#   e2e_wait_for "<P>RINT" || e2e_fail "no menu"
#   e2e_keys m                        # tmux send-keys: text or key names
#   e2e_wait_exit || e2e_fail "still running"
#   e2e_stty_same || e2e_fail "terminal modes changed"
#
# Every wait is bounded; everything started is stopped at exit (trap), also
# when a test fails. Functions:
#
#   e2e_require CMD...        exit 77 unless every CMD is on PATH
#   e2e_fail MESSAGE          print MESSAGE and the pane (if any), exit 1
#   e2e_tmux_start CMD [ARG...]
#                             run CMD in a new detached tmux session of 80x25
#                             on a private tmux server, in the current folder;
#                             records `stty -g` before and after CMD and its
#                             exit status; the pane stays open after CMD ends
#   e2e_keys KEY...           tmux send-keys to the pane (names such as Left,
#                             Right, Home, End, DC (Del), IC (Ins), Tab,
#                             BSpace, Escape, Enter, C-c, or literal text)
#   e2e_text TEXT             send TEXT literally (send-keys -l)
#   e2e_capture               print the pane's 25 rows
#   e2e_row N                 print row N (1-based) of the pane, trailing blanks cut
#   e2e_wait_for TEXT [SECS]  wait (default 10 s) until the pane shows TEXT
#   e2e_wait_gone TEXT [SECS] wait (default 10 s) until the pane no longer shows TEXT
#   e2e_wait_row N TEXT [SECS]
#                             wait (default 10 s) until row N reads exactly TEXT
#                             (trailing blanks cut)
#   e2e_wait_exit [SECS]      wait (default 10 s) until CMD has ended
#   e2e_status                CMD's exit status (after e2e_wait_exit)
#   e2e_gone_within PID SECS  wait (at most SECS) until process PID has ended;
#                             false if it has not
#   e2e_pid                   the process id of CMD while it runs
#   e2e_cursor                the pane's cursor as "ROW COLUMN" (1-based)
#   e2e_resize COLUMNS ROWS   resize the pane (the program gets SIGWINCH)
#   e2e_stty_same             true when `stty -g` after CMD equals before
#   e2e_tmux_stop             kill the private tmux server (also done at exit)
#   e2e_cups_start            start a private cupsd in a temporary folder with
#                             a raw queue "capture" (the default destination)
#                             whose jobs are appended to $E2E_CUPS_DIR/printed;
#                             exports CUPS_SERVER; false if it does not come up
#   e2e_cups_wait_idle [SECS] wait until the private spooler has no jobs left
#   e2e_cups_printed          print the bytes the capture queue received
#   e2e_cups_stop             stop the private cupsd (also done at exit)
#
# Variables: E2E_DIR (a temporary folder of the test, removed at exit),
# E2E_CUPS_DIR (the spooler's folder).

set -u

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/verse-e2e.XXXXXX")
chmod 755 "$E2E_DIR"
E2E_TMUX="verse-e2e-$$"
E2E_SESSION=probe
E2E_CUPS_PID=
E2E_CUPS_DIR=

e2e_cleanup() {
  e2e_tmux_stop
  e2e_cups_stop
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT
trap 'exit 1' INT TERM HUP

e2e_require() {
  for cmd in "$@"; do
    if ! command -v "$cmd" >/dev/null 2>&1; then
      echo "SKIP: $cmd is not installed"
      exit 77
    fi
  done
}

e2e_fail() {
  echo "FAIL: $*"
  if [ -e "$E2E_DIR/started" ]; then
    echo "--- pane ---"
    e2e_capture
    echo "------------"
  fi
  exit 1
}

e2e_tmux() { tmux -L "$E2E_TMUX" -f /dev/null "$@"; }

e2e_tmux_start() {
  local run="$E2E_DIR/run.sh" arg
  {
    echo '#!/bin/sh'
    echo "stty -g > '$E2E_DIR/stty.before'"
    printf '%s' 'command'
    for arg in "$@"; do printf " '%s'" "$(printf '%s' "$arg" | sed "s/'/'\\\\''/g")"; done
    echo
    echo "echo \$? > '$E2E_DIR/status.tmp'"
    echo "stty -g > '$E2E_DIR/stty.after'"
    echo "mv '$E2E_DIR/status.tmp' '$E2E_DIR/status'"
    echo 'exec sleep 600'
  } > "$run"
  chmod 755 "$run"
  rm -f "$E2E_DIR/status" "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$PWD" \
    -e TERM=xterm-256color "$run" || e2e_fail "tmux did not start"
  e2e_tmux set-option -t "$E2E_SESSION" status off >/dev/null
  e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25 >/dev/null 2>&1 || true
  touch "$E2E_DIR/started"
  local i
  for i in $(seq 50); do
    [ -s "$E2E_DIR/stty.before" ] && return 0
    sleep 0.1
  done
  e2e_fail "the command did not start"
}

e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }
e2e_text() { e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"; }
e2e_capture() { e2e_tmux capture-pane -p -t "$E2E_SESSION"; }
e2e_row() { e2e_capture | sed -n "${1}p" | sed 's/ *$//'; }

e2e_wait_for() {
  local text="$1" secs="${2:-10}" i
  for i in $(seq $((secs * 10))); do
    e2e_capture | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  return 1
}

e2e_wait_gone() {
  local text="$1" secs="${2:-10}" i
  for i in $(seq $((secs * 10))); do
    e2e_capture | grep -qF -- "$text" || return 0
    sleep 0.1
  done
  return 1
}

e2e_wait_row() {
  local row="$1" text="$2" secs="${3:-10}" i
  for i in $(seq $((secs * 10))); do
    [ "$(e2e_row "$row")" = "$text" ] && return 0
    sleep 0.1
  done
  return 1
}

e2e_wait_exit() {
  local secs="${1:-10}" i
  for i in $(seq $((secs * 10))); do
    [ -e "$E2E_DIR/status" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits (at most 10 s) until the program in the pane blocks in its key
# wait (poll), past any pause of its own such as the error report's; false
# if it does not. Where the kernel shows no wait channels, waits out that
# pause (300 ms) with a margin instead.
e2e_wait_key_wait() {
  local pid i
  pid=$(e2e_pid)
  case "$(cat "/proc/$pid/wchan" 2>/dev/null)" in "" | 0) sleep 1; return 0 ;; esac
  for i in $(seq 1000); do
    case "$(cat "/proc/$pid/wchan" 2>/dev/null)" in *poll* | *select*) return 0 ;; esac
    sleep 0.01
  done
  return 1
}
e2e_status() { cat "$E2E_DIR/status"; }
e2e_gone_within() {
  local i
  for i in $(seq $(($2 * 20))); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.05
  done
  return 1
}
e2e_pid() { pgrep -P "$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_pid}')" | head -1; }
e2e_cursor() { e2e_tmux display-message -p -t "$E2E_SESSION" '#{cursor_y} #{cursor_x}' | awk '{print $1 + 1, $2 + 1}'; }
e2e_resize() { e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }
e2e_stty_same() { cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"; }

e2e_tmux_stop() {
  e2e_tmux kill-server >/dev/null 2>&1 || true
  rm -f "$E2E_DIR/started"
}

e2e_cups_start() {
  E2E_CUPS_DIR="$E2E_DIR/cups"
  local d="$E2E_CUPS_DIR" f
  mkdir -p "$d/conf" "$d/bin/backend" "$d/spool/tmp" "$d/cache" "$d/state" "$d/tmp" "$d/log"
  for f in /usr/lib/cups/*; do
    [ "$(basename "$f")" = backend ] || ln -s "$f" "$d/bin/"
  done
  for f in /usr/lib/cups/backend/*; do ln -s "$f" "$d/bin/backend/"; done
  cat > "$d/bin/backend/capture" <<'SH'
#!/bin/sh
# Appends each job's bytes to the file named after "capture:".
if [ $# -eq 0 ]; then
  echo 'file capture "Unknown" "Test capture"'
  exit 0
fi
out="${DEVICE_URI#capture:}"
if [ $# -ge 6 ]; then cat "$6" >> "$out"; else cat >> "$out"; fi
SH
  chmod 755 "$d/bin/backend/capture"
  cat > "$d/conf/cupsd.conf" <<CONF
Listen $d/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
  cat > "$d/conf/cups-files.conf" <<CONF
ServerRoot $d/conf
ServerBin $d/bin
RequestRoot $d/spool
CacheDir $d/cache
StateDir $d/state
TempDir $d/tmp
ErrorLog $d/log/error_log
AccessLog $d/log/access_log
PageLog $d/log/page_log
FileDevice Yes
User lp
Group lp
SystemGroup lpadmin root
CONF
  chmod 777 "$E2E_DIR" "$d"
  chown -R lp:lp "$d/spool" "$d/cache" "$d/tmp" "$d/state" 2>/dev/null || true
  # timeout: a spooler left behind by a killed test still ends by itself.
  timeout 600 /usr/sbin/cupsd -f -c "$d/conf/cupsd.conf" -s "$d/conf/cups-files.conf" > "$d/log/cupsd.out" 2>&1 &
  E2E_CUPS_PID=$!
  export CUPS_SERVER="$d/cups.sock"
  local i
  for i in $(seq 100); do
    [ -S "$d/cups.sock" ] && lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
  done
  lpadmin -p capture -E -v "capture:$d/printed" -m raw >/dev/null 2>&1 || return 1
  lpadmin -d capture >/dev/null 2>&1 || return 1
  : > "$d/printed"
  chmod 666 "$d/printed"
}

e2e_cups_wait_idle() {
  local secs="${1:-20}" i
  for i in $(seq $((secs * 10))); do
    [ -z "$(lpstat -o 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}

e2e_cups_printed() { cat "$E2E_CUPS_DIR/printed"; }

e2e_cups_stop() {
  if [ -n "$E2E_CUPS_PID" ]; then
    kill "$E2E_CUPS_PID" 2>/dev/null || true
    wait "$E2E_CUPS_PID" 2>/dev/null || true
    E2E_CUPS_PID=
  fi
}
