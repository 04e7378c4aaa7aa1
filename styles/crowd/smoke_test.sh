#!/usr/bin/env bash
# crowdverse on a real terminal (tmux, 80x25) and a real spooler (a private
# cupsd): the banner's place, the poem and the menu line at their rows, a
# save, a print, and the end with status 0 and the terminal as it was.
# usage: smoke_test.sh PROGRAM
program=$1
. "$(dirname "$0")/../../tests/e2e/smoke.sh"
e2e_require tmux faketime script lpadmin /usr/sbin/cupsd
cd "$E2E_DIR" || exit 1
fixed=(env TZ=UTC faketime --exclude-monotonic -f '2024-01-01 12:34:56.50')

# The banner stands only while the poem is composed: take the bytes the
# program sent to its terminal up to the banner and show them in a pane.
printf 'M' | "${fixed[@]}" script -q -e -c "$program" session.raw >/dev/null 2>&1
end=$(grep -abo 'PROGRESS' session.raw | head -n 1 | cut -d: -f1)
[ -n "$end" ] || e2e_fail "the banner never reached the terminal"
tail -n +2 session.raw | head -c $((end + 20 - $(head -n 1 session.raw | wc -c))) > banner.raw
e2e_tmux_start sh -c 'cat banner.raw; sleep 600'
e2e_wait_for "PROGRESS" || e2e_fail "the banner bytes show nothing"
[ "$(e2e_row 11)" = "$(printf '%24s%s' '' ' ** CREATION IN PROGRESS **')" ] ||
  e2e_fail "banner not at row 11, column 25: '$(e2e_row 11)'"
e2e_tmux_stop

e2e_cups_start || e2e_fail "the private spooler did not start"
e2e_tmux_start "${fixed[@]}" "$program"
smoke_screen
[ -n "$(smoke_row 4)" ] || e2e_fail "no title on row 4"
smoke_rows_empty 1 2 3 5
smoke_menu_row 15 16
poem_rows=$((menu_row - 4))   # rows 1 .. menu_row-4: blanks, title, blank, poem

# Save: the file holds the screen's lines with CR LF and no menu line.
smoke_save POEM.TXT S
smoke_saved_is_screen POEM.TXT 1 "$poem_rows"
[ "$(grep -c $'\r$' POEM.TXT)" -eq "$poem_rows" ] || e2e_fail "not $poem_rows CR LF lines"

# Print: any key answers the printer prompt; one job on the default queue.
before_print=$(e2e_capture | head -n $((poem_rows)) | sed 's/ *$//')
e2e_keys P
e2e_wait_for "MAKE SURE PRINTER IS READY" || e2e_fail "no printer prompt"
e2e_keys x
e2e_wait_for "<P>RINT, <S>AVE" || e2e_fail "no menu after printing"
e2e_cups_wait_idle || e2e_fail "the print job did not finish"
for i in $(seq 50); do [ -s "$E2E_CUPS_DIR/printed" ] && break; sleep 0.1; done
printed=$(e2e_cups_printed | tr -d '\r' | sed 's/ *$//')
[ "$printed" = "$before_print" ] || e2e_fail "printed copy differs from the screen: $printed"

smoke_quit M
echo "PASS"
