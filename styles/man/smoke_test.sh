#!/bin/sh
# manverse on a real 80x25 terminal: the title, the ten poem lines and the
# menu line at their rows, a saved copy of exactly the screen's first fifteen
# rows, and a clean end on "M".
. "$(dirname "$0")/../../tests/e2e/smoke.sh"
e2e_require tmux
smoke_start "$1"
smoke_screen

# 3 empty rows, the title, 1 empty row, the poem on rows 6 to 15 (no line of
# it is wider than 79 characters), 3 empty rows, the menu line on row 19.
smoke_rows_empty 1 2 3 5 16 17 18
smoke_rows_filled 4 6 7 8 9 10 11 12 13 14 15
[ "$(smoke_row 19)" = "$SMOKE_MENU" ] || e2e_fail "no menu line on row 19"

smoke_save POEM.TXT
smoke_crlf_lines POEM.TXT 15
smoke_saved_is_screen POEM.TXT 1 15
smoke_screen_unchanged

smoke_quit
echo "PASS"
