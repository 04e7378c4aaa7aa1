#!/bin/bash
# The program under a job-control shell (an interactive bash in tmux): a
# stopped job ends at `kill %1`, a job started in the background leaves
# the terminal alone until it is brought to the foreground; and a program
# that cannot watch for signals says so before it touches the terminal.
# usage: jobs_test.sh PROBE
. "$(dirname "$0")/lib.sh"
e2e_require tmux bash
probe=$(realpath "$1")

pane_modes() { e2e_tmux display-message -p -t "$E2E_SESSION" '#{alternate_on} #{wrap_flag}'; }
# The probe's process id and its state letter (T: stopped), once it runs.
prog() { pgrep -P "$(e2e_pid)" -x console_probe; }
state_is() {  # LETTER: waits (at most 5 s) until the probe's state is LETTER
  local i p
  for i in $(seq 50); do
    p=$(prog)
    [ -n "$p" ] && [ "$(awk '{print $3}' "/proc/$p/stat" 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

e2e_tmux_start env PS1='$ ' bash --norc --noprofile -i
e2e_wait_for '$' || e2e_fail "no shell prompt"

# --- A stopped job ends at `kill %1` (TERM, then CONT) ---
e2e_text "$probe quiet"; e2e_keys Enter
e2e_wait_for "<P>RINT" || e2e_fail "no menu"
p=$(prog)
kill -TSTP "$p"
state_is T || e2e_fail "SIGTSTP did not stop the program"
e2e_wait_for "Stopped" || e2e_fail "the shell did not see the job stop"
e2e_text 'kill %1'; e2e_keys Enter
e2e_gone_within "$p" 2 || e2e_fail "the stopped job did not end at kill %1 within 2 s"
e2e_text 'jobs'; e2e_keys Enter               # the shell tells how the job ended
e2e_wait_for "Terminated" || e2e_fail "the shell did not see the job end by SIGTERM"
[ "$(pane_modes)" = "0 1" ] || e2e_fail "after kill %1: alternate screen and autowrap are [$(pane_modes)]"
e2e_text 'clear'; e2e_keys Enter
e2e_wait_gone "Terminated" || e2e_fail "the pane was not cleared"

# --- Started in the background: stopped before it touches the terminal;
# in the foreground it takes the terminal and runs as usual ---
e2e_text "$probe quiet &"; e2e_keys Enter
state_is T || e2e_fail "a program started in the background did not stop"
[ "$(pane_modes)" = "0 1" ] || e2e_fail "started in the background: alternate screen and autowrap are [$(pane_modes)]"
written=$(awk '/^wchar/ {print $2}' "/proc/$(prog)/io")
[ "$written" = 0 ] || e2e_fail "started in the background: $written bytes written before it was in the foreground"
e2e_text 'jobs'; e2e_keys Enter
e2e_wait_for "Stopped" || e2e_fail "the shell did not see the background job stop"
e2e_text 'fg; echo "STATUS $?"'; e2e_keys Enter
e2e_wait_for "<P>RINT" || e2e_fail "in the foreground: no menu"
[ "$(pane_modes)" = "1 0" ] || e2e_fail "in the foreground: alternate screen and autowrap are [$(pane_modes)]"
e2e_keys m
e2e_wait_for "STATUS 0" || e2e_fail "the job did not end with status 0"
[ "$(pane_modes)" = "0 1" ] || e2e_fail "after the job: alternate screen and autowrap are [$(pane_modes)]"
e2e_tmux_stop

# --- No descriptor left for the signal pipe: a line on standard error and
# status 1, the terminal untouched ---
e2e_tmux_start sh -c 'ulimit -n 4; exec "$0" quiet' "$probe"
e2e_wait_exit || e2e_fail "without a signal pipe: the program did not end"
[ "$(e2e_status)" = 1 ] || e2e_fail "without a signal pipe: exit status $(e2e_status)"
[ "$(e2e_row 1)" = "console_probe: cannot watch for signals: Too many open files" ] ||
  e2e_fail "without a signal pipe: row 1 reads [$(e2e_row 1)]"
e2e_stty_same || e2e_fail "without a signal pipe: stty -g differs after the program"
[ "$(pane_modes)" = "0 1" ] || e2e_fail "without a signal pipe: alternate screen and autowrap are [$(pane_modes)]"
e2e_tmux_stop
echo "PASS"
