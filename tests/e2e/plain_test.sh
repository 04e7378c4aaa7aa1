#!/bin/bash
# Redirected input and output: plain lines, no escape sequences, files.
# usage: plain_test.sh PROBE
. "$(dirname "$0")/lib.sh"
probe=$(realpath "$1")
cd "$E2E_DIR" || exit 1

out=$(printf 'M' | "$probe" quiet)
expected=' ** CREATION IN PROGRESS **



PROBE TITLE

FIRST PROBE LINE
SECOND LINE JOINED



<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU'
[ "$out" = "$expected" ] || e2e_fail "plain output: [$out]"
printf 'M' | "$probe" quiet | grep -q $'\033' && e2e_fail "an escape sequence in plain output"

# A typed line ends with CR LF, LF or CR alike; the save writes CR LF lines
# and replaces a longer file whole.
head -c 5000 /dev/zero > poem.txt
printf 'A\r\nSpoem.txt\nM' | "$probe" > out.txt
grep -q '^TYPED=\[A\]$' out.txt || e2e_fail "typed line: $(cat out.txt)"
[ "$(od -c < poem.txt)" = "$(printf '\r\n\r\n\r\nPROBE TITLE\r\n\r\nFIRST PROBE LINE\r\nSECOND LINE JOINED\r\n' | od -c)" ] ||
  e2e_fail "saved file: $(od -c < poem.txt)"
[ "$(ls -A)" = "$(printf 'out.txt\npoem.txt')" ] || e2e_fail "files left: $(ls -A)"

# The end of the input ends the program with status 0; an error report
# with redirected output does not wait for a key.
printf 'S' | "$probe" quiet > /dev/null; [ $? = 0 ] || e2e_fail "end of input: status not 0"
out=$(printf 'Sno-such-folder/x\r' | timeout 5 "$probe" quiet)
[ $? = 0 ] || e2e_fail "error report: status not 0 or it waited"
echo "$out" | grep -q "^Path not found in module console_probe at address" || e2e_fail "report: [$out]"
echo "PASS"
