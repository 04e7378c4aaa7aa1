#!/bin/bash
# Printing through the real spooler: a private cupsd with a capture queue;
# and a spooler that takes the connection and never answers.
# usage: spooler_test.sh PROBE SPOOLER_STALL ENCOUNTERVERSE
. "$(dirname "$0")/lib.sh"
e2e_require cupsd lpadmin lpstat
probe=$(realpath "$1")
stall=$(realpath "$2")
encounter=$(realpath "$3")

# A spooler that never answers: "Device timeout" within the bound (10 s a
# request), exit status 0; a signal during the wait ends the program at once.
"$stall" "$E2E_DIR/stall.sock" > "$E2E_DIR/accepted" &
stall_pid=$!
for i in $(seq 50); do [ -S "$E2E_DIR/stall.sock" ] && break; sleep 0.1; done
start=$SECONDS
out=$(printf 'PX' | CUPS_SERVER="$E2E_DIR/stall.sock" timeout 30 "$probe" quiet); status=$?
[ $status = 0 ] || e2e_fail "silent spooler: status $status"
[ $((SECONDS - start)) -le 12 ] || e2e_fail "silent spooler: the timeout took $((SECONDS - start)) s"
echo "$out" | grep -q "^Device timeout in module console_probe at address [0-9A-F]\{4\}:[0-9A-F]\{4\}$" ||
  e2e_fail "silent spooler: got [$out]"
: > "$E2E_DIR/accepted"
mkfifo "$E2E_DIR/keys"
exec 7<> "$E2E_DIR/keys"
CUPS_SERVER="$E2E_DIR/stall.sock" "$probe" quiet < "$E2E_DIR/keys" > /dev/null 7>&- &
pid=$!
printf 'PX' >&7
for i in $(seq 100); do [ -s "$E2E_DIR/accepted" ] && break; sleep 0.05; done
[ -s "$E2E_DIR/accepted" ] || e2e_fail "the program did not reach the silent spooler"
kill -TERM "$pid"
e2e_gone_within "$pid" 1 || { kill -KILL "$pid"; e2e_fail "SIGTERM did not end a print to a silent spooler"; }
wait "$pid"; status=$?
exec 7>&-
[ $status = 143 ] || e2e_fail "print ended by SIGTERM: status $status"
kill "$stall_pid"; wait "$stall_pid" 2>/dev/null

# With no spooler at all, opening the printer is "Device unavailable".
out=$(printf 'PXM' | CUPS_SERVER="$E2E_DIR/no-spooler.sock" "$probe" quiet)
echo "$out" | grep -q "^Device unavailable in module console_probe at address [0-9A-F]\{4\}:[0-9A-F]\{4\}$" ||
  e2e_fail "no spooler: got [$out]"

e2e_cups_start || e2e_fail "the private spooler did not start: $(cat "$E2E_CUPS_DIR"/log/* 2>/dev/null)"

# "P", any key at the printer prompt, then "M": one job of CR LF lines.
printf 'PXM' | "$probe" quiet > "$E2E_DIR/screen.txt" || e2e_fail "the printing run failed"
e2e_cups_wait_idle || e2e_fail "the job did not finish"
expected=$'\r\n\r\n\r\nPROBE TITLE\r\n\r\nFIRST PROBE LINE\r\nSECOND LINE JOINED\r\n'
[ "$(e2e_cups_printed | od -c)" = "$(printf '%s' "$expected" | od -c)" ] ||
  e2e_fail "printed bytes: $(e2e_cups_printed | od -c)"
grep -q "Device unavailable" "$E2E_DIR/screen.txt" && e2e_fail "printing reported an error"

# "LPT1:" typed as a file name goes to the printer too; "LPT2:" has no
# destination here.
: > "$E2E_CUPS_DIR/printed"
printf 'SLPT1:\rM' | "$probe" quiet > /dev/null
e2e_cups_wait_idle || e2e_fail "the second job did not finish"
[ "$(e2e_cups_printed | od -c)" = "$(printf '%s' "$expected" | od -c)" ] || e2e_fail "LPT1: as a name printed other bytes"
out=$(printf 'SLPT2:\rM' | "$probe" quiet)
echo "$out" | grep -q "^Device unavailable in module" || e2e_fail "LPT2: gave [$out]"

# The encounter poem prints a whole run as one job, sent as the program
# ends: ended by SIGTERM at the menu, it still sends what it printed.
: > "$E2E_CUPS_DIR/printed"
rm -f "$E2E_DIR/keys"
mkfifo "$E2E_DIR/keys"
exec 7<> "$E2E_DIR/keys"
"$encounter" < "$E2E_DIR/keys" > "$E2E_DIR/run.txt" 7>&- &
pid=$!
printf 'PX' >&7
for i in $(seq 100); do [ "$(grep -c 'S<A>ME STYLE' "$E2E_DIR/run.txt")" -ge 2 ] && break; sleep 0.1; done
[ "$(grep -c 'S<A>ME STYLE' "$E2E_DIR/run.txt")" -ge 2 ] || e2e_fail "the encounter run did not come back to the menu"
kill -TERM "$pid"
e2e_gone_within "$pid" 10 || { kill -KILL "$pid"; e2e_fail "SIGTERM did not end the encounter run"; }
wait "$pid"; status=$?
exec 7>&-
[ $status = 143 ] || e2e_fail "the encounter run ended by SIGTERM: status $status"
e2e_cups_wait_idle || e2e_fail "the encounter run's job did not finish"
# The job holds the poem the screen showed (its copy joins some lines).
e2e_cups_printed | tr -d '\r' | grep -v '^$' > "$E2E_DIR/job.txt"
[ "$(wc -l < "$E2E_DIR/job.txt")" -ge 4 ] || e2e_fail "the encounter run's job: [$(cat "$E2E_DIR/job.txt")]"
for word in $(tr -c 'A-Z\n' ' ' < "$E2E_DIR/job.txt"); do
  grep -qwF -- "$word" "$E2E_DIR/run.txt" || e2e_fail "the encounter run's job has a word not shown: [$word]"
done

e2e_cups_stop
echo "PASS"
