#!/bin/sh
# musingverse on a real 80x25 terminal: the poem and the menu line at their
# rows, a saved copy of twelve lines that repeats the screen, another poem
# on "A", and a clean end on "M".
. "$(dirname "$0")/../../tests/e2e/smoke.sh"
e2e_require tmux
smoke_start "$1"
smoke_screen

# 3 empty rows, the title, 1 empty row, 7 poem lines, 3 empty rows, the menu;
# a first line wider than 80 characters takes one more row.
smoke_rows_empty 1 2 3 5
[ -n "$(smoke_row 4)" ] || e2e_fail "no title on row 4"
smoke_menu_row 16 17
last=$((menu_row - 4))
smoke_rows_filled $(seq 6 "$last")
smoke_rows_empty $((last + 1)) $((last + 2)) $((last + 3))

smoke_save POEM.TXT
smoke_crlf_lines POEM.TXT 12
if [ "$menu_row" -eq 16 ]; then
  smoke_saved_is_screen POEM.TXT 1 12
fi
smoke_screen_unchanged

e2e_keys a
i=0
while cmp -s screen.txt again.txt && [ $i -lt 50 ]; do
  sleep 0.1
  e2e_capture | sed 's/ *$//' > again.txt
  i=$((i + 1))
done
e2e_wait_for "$SMOKE_MENU" || e2e_fail "no menu after A"
e2e_capture | sed 's/ *$//' > again.txt
cmp -s screen.txt again.txt && e2e_fail "A showed the same poem"

smoke_quit
[ -z "$(e2e_capture | tr -d ' \n')" ] || e2e_fail "the screen is not cleared at the end"
echo "PASS"
