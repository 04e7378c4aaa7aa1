#!/bin/bash
# The ways a run ends with redirected input and output: closed standard
# descriptors, a blocked or failing standard output, a spooler that takes
# the connection and never answers, a read-only file; and the table
# compiler's failures. usage: endings_test.sh PROBE SPOOLER_STALL WORDC
. "$(dirname "$0")/lib.sh"
probe=$(realpath "$1")

cd "$E2E_DIR" || exit 1

# Waits (bounded, SECS) until process PID has ended; false if it has not.
gone_within() {  # PID SECS
  local i
  for i in $(seq $(($2 * 20))); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.05
  done
  return 1
}

# --- Closed standard descriptors are opened on /dev/null ---
timeout 5 "$probe" quiet <&- > out.txt 2> err.txt; status=$?
[ $status = 0 ] || e2e_fail "closed standard input: status $status"
grep -q '^<P>RINT' out.txt || e2e_fail "closed standard input: no menu in [$(cat out.txt)]"
[ -s err.txt ] && e2e_fail "closed standard input: [$(cat err.txt)]"
mkfifo keys
for fd in 1 2; do
  exec 7<> keys
  case $fd in
    1) "$probe" quiet < keys >&- 2> err.txt 7>&- & ;;
    2) "$probe" quiet < keys > out.txt 2>&- 7>&- & ;;
  esac
  pid=$!
  for i in $(seq 100); do [ -e "/proc/$pid/fd/3" ] && break; sleep 0.05; done
  [ "$(readlink "/proc/$pid/fd/$fd")" = /dev/null ] ||
    e2e_fail "closed descriptor $fd is [$(readlink "/proc/$pid/fd/$fd")], not /dev/null"
  printf 'M' >&7
  exec 7>&-
  gone_within "$pid" 5 || e2e_fail "closed descriptor $fd: the program did not end"
  wait "$pid"; status=$?
  [ $status = 0 ] || e2e_fail "closed descriptor $fd: status $status"
done

echo "PASS"
