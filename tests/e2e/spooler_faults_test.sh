#!/bin/bash
# Spooler faults the program's own deadline and signals must hold against:
# stand-in spooler libraries built here (tests/e2e/stand_in_libcups.c, on
# LD_LIBRARY_PATH) and a spooler that trickles its answer.
# usage: spooler_faults_test.sh PROBE SPOOLER_STALL
. "$(dirname "$0")/lib.sh"
e2e_require cc tmux
probe=$(realpath "$1")
stall=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)

for mode in FAULT_CONNECT HANG_CONNECT SLOW_LOAD HANG_LOAD; do
  mkdir -p "$E2E_DIR/$mode"
  cc -shared -fPIC -D$mode -o "$E2E_DIR/$mode/libcups.so.2" "$here/stand_in_libcups.c" ||
    e2e_fail "the stand-in library $mode did not build"
done

# A print that must end in "Device timeout" within 15 s, with exit status
# 0: its status, seconds and report line go to NAME.result, so that the
# waits run side by side.
print_times_out() {  # NAME ENV...
  local name=$1 start=$SECONDS out status
  shift
  out=$(printf 'PX' | env "$@" timeout 60 "$probe" quiet); status=$?
  echo "$status $((SECONDS - start)) $(echo "$out" | grep 'in module')" > "$E2E_DIR/$name.result"
}
"$stall" "$E2E_DIR/trickle.sock" trickle > /dev/null &
stall_pid=$!
for i in $(seq 50); do [ -S "$E2E_DIR/trickle.sock" ] && break; sleep 0.1; done
print_times_out trickle CUPS_SERVER="$E2E_DIR/trickle.sock" &
timeouts=$!
print_times_out hang_connect LD_LIBRARY_PATH="$E2E_DIR/HANG_CONNECT" &
timeouts="$timeouts $!"
print_times_out hang_load LD_LIBRARY_PATH="$E2E_DIR/HANG_LOAD" &
timeouts="$timeouts $!"

# A signal during a slow load of the library ends the program at once.
mkfifo "$E2E_DIR/keys"
exec 7<> "$E2E_DIR/keys"
LD_LIBRARY_PATH="$E2E_DIR/SLOW_LOAD" STAND_IN_MARK="$E2E_DIR/loading" "$probe" quiet \
  < "$E2E_DIR/keys" > /dev/null 7>&- &
pid=$!
printf 'PX' >&7
for i in $(seq 100); do [ -e "$E2E_DIR/loading" ] && break; sleep 0.05; done
[ -e "$E2E_DIR/loading" ] || e2e_fail "the program did not load the slow library"
kill -TERM "$pid"
e2e_gone_within "$pid" 1 || { kill -KILL "$pid"; e2e_fail "SIGTERM during the library's load did not end the program within 1 s"; }
wait "$pid"; status=$?
exec 7>&-
[ $status = 143 ] || e2e_fail "SIGTERM during the load: status $status"

# A fault inside the library (on the worker thread) gives the terminal
# back and ends the program by that signal.
e2e_tmux_start sh -c 'ulimit -c 0; LD_LIBRARY_PATH="$1" exec "$0" quiet' "$probe" "$E2E_DIR/FAULT_CONNECT"
e2e_wait_for "<P>RINT" || e2e_fail "no menu"
e2e_keys p
e2e_wait_for "PRESS <ENTER>" || e2e_fail "no printer prompt"
e2e_keys Enter
e2e_wait_exit || e2e_fail "a fault in the library did not end the program"
[ "$(e2e_status)" = $((128 + $(kill -l SEGV))) ] || e2e_fail "a fault in the library: exit status $(e2e_status)"
e2e_stty_same || e2e_fail "a fault in the library: stty -g differs after the program"
modes=$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{alternate_on} #{wrap_flag}')
[ "$modes" = "0 1" ] || e2e_fail "a fault in the library: alternate screen and autowrap are [$modes]"
e2e_tmux_stop

wait $timeouts
kill "$stall_pid"
for name in trickle hang_connect hang_load; do
  read -r status secs line < "$E2E_DIR/$name.result"
  [ "$status" = 0 ] || e2e_fail "$name: status $status after $secs s"
  [ "$secs" -le 15 ] || e2e_fail "$name: Device timeout only after $secs s"
  case "$line" in
    "Device timeout in module console_probe at address "*) ;;
    *) e2e_fail "$name: got [$line]" ;;
  esac
done
echo "PASS"
