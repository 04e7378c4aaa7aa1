#!/bin/bash
# Printing through the real spooler: a private cupsd with a capture queue.
# usage: spooler_test.sh PROBE
. "$(dirname "$0")/lib.sh"
e2e_require cupsd lpadmin lpstat
probe=$(realpath "$1")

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

e2e_cups_stop
echo "PASS"
