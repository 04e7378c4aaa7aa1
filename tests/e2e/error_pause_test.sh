#!/bin/bash
# The error report's pause on a real terminal: a key typed while the report
# pauses is discarded, and after the pause the program still waits for a key
# of its own. usage: error_pause_test.sh PROGRAM (a poem program)
. "$(dirname "$0")/lib.sh"
e2e_require tmux
program=$(realpath "$1")
name=$(basename "$program")
cd "$E2E_DIR"  # the pane starts here: "no-such-folder" does not exist in it

# What the process is blocked in (the kernel's wait channel); empty once it
# has ended. The pause is the program's only sleep; the key wait polls.
channel() { cat "/proc/$1/wchan" 2>/dev/null; }
pausing() { case "$(channel "$1")" in *nanosleep*) return 0 ;; esac; return 1; }
key_wait() { case "$(channel "$1")" in *poll* | *select*) return 0 ;; esac; return 1; }

# Waits (at most 10 s) until the command CMD PID holds; false when it does
# not, or when the program has ended.
await() {
  local i
  for i in $(seq 1000); do
    "$1" "$2" && return 0
    [ -e "$E2E_DIR/status" ] && return 1
    sleep 0.01
  done
  return 1
}

report_row() { e2e_capture | sed 's/ *$//' | grep -c -x -F "Hit any key to return to system"; }

# Up to three tries: a try whose key reached the terminal only after the
# pause had ended proves nothing and is run again.
tried=0
while :; do
  tried=$((tried + 1))
  e2e_tmux_start "$program"
  e2e_wait_for "<P>RINT" || e2e_fail "no menu"
  pid=$(e2e_pid)
  [ -n "$pid" ] || e2e_fail "no process of $name"
  e2e_text "s"
  e2e_wait_for "NAME OF FILE TO SAVE:" || e2e_fail "no save prompt"
  e2e_text "no-such-folder/poem.txt"; e2e_keys Enter
  if [ "$(channel "$pid")" = "0" ] || [ -z "$(channel "$pid")" ]; then
    # The kernel shows no wait channels: key at the report, then a bound
    # on the pause (the program's is 300 ms).
    e2e_wait_for "Hit any key to return to system" || e2e_fail "no error report"
    e2e_text "x"
    sleep 1.5
    [ -e "$E2E_DIR/status" ] && e2e_fail "the key typed during the pause ended the program"
    break
  fi
  await pausing "$pid" || e2e_fail "the error report did not pause"
  e2e_text "x"
  if pausing "$pid"; then
    # Sent while the program still paused: it must be dropped, and the
    # program must come to its key wait and stay there.
    await key_wait "$pid" || e2e_fail "the key typed during the pause ended the program"
    break
  fi
  [ "$tried" -lt 3 ] || e2e_fail "no key could be typed within the pause in three tries"
  e2e_tmux_stop
done

e2e_wait_for "Path not found in module $name at address" || e2e_fail "no error message"
[ "$(report_row)" = 1 ] || e2e_fail "the report's last row is not 'Hit any key to return to system' alone"
[ -e "$E2E_DIR/status" ] && e2e_fail "the program ended without a key after the pause"

# A key after the pause ends the program, with status 0 and the terminal
# modes restored; the report stays readable.
e2e_keys Enter
e2e_wait_exit || e2e_fail "the key after the pause did not end the program"
[ "$(e2e_status)" = 0 ] || e2e_fail "exit status $(e2e_status), expected 0"
e2e_stty_same || e2e_fail "stty -g differs after the program"
e2e_wait_for "Path not found in module $name at address" || e2e_fail "report not kept"
echo "PASS"
