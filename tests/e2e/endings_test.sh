#!/bin/bash
# The ways a run ends with redirected input and output: closed standard
# descriptors, a blocked or failing standard output, a read-only file; and
# the table compiler's failures. usage: endings_test.sh PROBE WORDC
. "$(dirname "$0")/lib.sh"
probe=$(realpath "$1")
wordc=$(realpath "$2")

cd "$E2E_DIR" || exit 1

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
  # Until the program itself (not the shell's child before it starts the
  # program) has the descriptor open on /dev/null, at most 5 s.
  for i in $(seq 100); do
    [ "$(readlink "/proc/$pid/exe")" = "$probe" ] && [ "$(readlink "/proc/$pid/fd/$fd")" = /dev/null ] && break
    sleep 0.05
  done
  [ "$(readlink "/proc/$pid/fd/$fd")" = /dev/null ] ||
    e2e_fail "closed descriptor $fd is [$(readlink "/proc/$pid/fd/$fd")], not /dev/null"
  printf 'M' >&7
  exec 7>&-
  e2e_gone_within "$pid" 5 || e2e_fail "closed descriptor $fd: the program did not end"
  wait "$pid"; status=$?
  [ $status = 0 ] || e2e_fail "closed descriptor $fd: status $status"
done

# --- A signal ends a program whose output nobody reads ---
{ printf 'A%.0s' $(seq 5000); printf 'M'; } > many.txt
mkfifo out.fifo
exec 7<> out.fifo                          # a reader that never reads
"$probe" quiet < many.txt > out.fifo 7>&- &
pid=$!
written() { awk '/^wchar/ {print $2}' "/proc/$pid/io" 2>/dev/null; }
last=-1
for i in $(seq 50); do                     # until the pipe is full: nothing more is written
  sleep 0.1
  now=$(written)
  [ -n "$now" ] && [ "$now" -gt 0 ] && [ "$now" = "$last" ] && break
  last=$now
done
kill -TERM "$pid"
e2e_gone_within "$pid" 1 || { kill -KILL "$pid"; e2e_fail "SIGTERM did not end a program blocked in a write"; }
wait "$pid"; status=$?
exec 7>&-
[ $status = 143 ] || e2e_fail "blocked output ended by SIGTERM: status $status"

# --- A standard output that cannot be written ends the program ---
printf 'AAM' | "$probe" quiet > /dev/full 2> err.txt; status=$?
[ $status = 1 ] || e2e_fail "output to /dev/full: status $status"
[ "$(cat err.txt)" = "console_probe: cannot write standard output: No space left on device" ] ||
  e2e_fail "output to /dev/full said [$(cat err.txt)]"
# A reader that has gone: the end by SIGPIPE, quietly, and at once.
yes A | tr -d '\n' | timeout 10 "$probe" quiet 2> err.txt | head -c 10 > /dev/null
status=${PIPESTATUS[2]}
[ $status = 141 ] || e2e_fail "reader gone: status $status (124: it went on composing)"
[ -s err.txt ] && e2e_fail "reader gone: [$(cat err.txt)]"

# --- A file no one may write is refused, also when root saves over it ---
printf 'THE OLD POEM\r\n' > OLD.TXT
chmod 444 OLD.TXT
out=$(printf 'SOLD.TXT\r' | "$probe" quiet)
echo "$out" | grep -q "^Path/File access error in module console_probe at address" ||
  e2e_fail "read-only save as user $(id -u): [$out]"
[ "$(od -c < OLD.TXT)" = "$(printf 'THE OLD POEM\r\n' | od -c)" ] || e2e_fail "the read-only file changed"
[ "$(stat -c %a OLD.TXT)" = 444 ] || e2e_fail "the read-only file's mode changed"

# --- Every failure of the table compiler names the file and the reason ---
printf '1 A, B\n' > ok.txt
mkdir folder
while IFS='|' read -r words out expected; do
  "$wordc" "$words" "$out" ns 2> err.txt > /dev/null; status=$?
  [ $status = 1 ] || e2e_fail "wordc $words $out: status $status"
  grep -qF -- "$expected" err.txt || e2e_fail "wordc $words $out: said [$(cat err.txt)], not [$expected]"
done <<'CASES'
ok.txt|/nonexistent/out.cc|/nonexistent/out.cc: cannot create: No such file or directory
ok.txt|/dev/full|/dev/full: cannot write: No space left on device
missing.txt|out.cc|missing.txt: cannot open: No such file or directory
folder|out.cc|folder: cannot read: Is a directory
CASES
"$wordc" ok.txt out.cc ns && grep -q 'namespace ns' out.cc || e2e_fail "wordc did not write out.cc"

echo "PASS"
