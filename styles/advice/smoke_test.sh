#!/bin/sh
# adviceverse on a real 80x25 terminal: the title, the seven or eight poem
# lines and the menu line at their rows, a saved copy of exactly what the
# screen shows above the menu, and a clean end on "M".
. "$(dirname "$0")/../../tests/e2e/smoke.sh"
e2e_require tmux fold
smoke_start "$1"
smoke_screen

# 2 empty rows, the title on row 3, 1 empty row, the poem from row 5 on,
# 3 empty rows and the menu line: on row 15 for 7 lines, 16 for 8, one row
# further down when a line of more than 80 characters takes two rows.
smoke_menu_row 15 16 17
m=$menu_row
smoke_rows_empty 1 2 4 $((m - 3)) $((m - 2)) $((m - 1))
smoke_rows_filled 3 $(seq 5 $((m - 4)))

smoke_save POEM.TXT
lines=$(tr -cd '\n' < POEM.TXT | wc -c)
[ "$(tr -cd '\r' < POEM.TXT | wc -c)" -eq "$lines" ] || e2e_fail "saved lines do not end with CR LF"
[ "$lines" -eq 11 ] || [ "$lines" -eq 12 ] || e2e_fail "saved file has $lines lines"
tr -d '\r' < POEM.TXT | fold -w 80 | sed 's/ *$//' > saved.txt
smoke_rows 1 $((m - 4)) > shown.txt
smoke_same_copy saved.txt shown.txt
smoke_screen_unchanged

smoke_quit
echo "PASS"
