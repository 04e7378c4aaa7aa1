#!/bin/sh
# womanverse on a real 80x25 terminal: the poem and the menu line at their
# rows, a saved copy that repeats the screen, and a clean end on "M".
. "$(dirname "$0")/../../tests/e2e/smoke.sh"
e2e_require tmux
smoke_start "$1"
smoke_screen

# 3 empty rows, the title, 2 empty rows, 6 or 7 poem lines, 3 empty rows, the menu.
smoke_rows_empty 1 2 3 5 6
[ -n "$(smoke_row 4)" ] || e2e_fail "no title on row 4"
smoke_menu_row 16 17
last=$((menu_row - 4))
smoke_rows_filled $(seq 7 "$last")
smoke_rows_empty $((last + 1)) $((last + 2)) $((last + 3))

smoke_save POEM.TXT
# Every line ends in CR LF; the lines are the screen's rows above the empty ones.
smoke_crlf_lines POEM.TXT "$last"
smoke_saved_is_screen POEM.TXT 1 "$last"

smoke_quit
echo "PASS"
