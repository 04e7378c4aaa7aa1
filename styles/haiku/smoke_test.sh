#!/bin/sh
# haikuverse on a real 80x25 terminal: "HAIKU" on row 4, the haiku on rows
# 6 to 8, the menu line on row 13; a saved copy of ten lines; the save
# prompt left on the screen; a clean end on "M".
. "$(dirname "$0")/../../tests/e2e/smoke.sh"
e2e_require tmux
smoke_start "$1"
smoke_screen
[ "$(smoke_row 4)" = HAIKU ] || e2e_fail "no HAIKU on row 4"
[ "$(smoke_row 13)" = "$SMOKE_MENU" ] || e2e_fail "menu line not on row 13"
smoke_rows_filled 6 7 8
smoke_rows_empty 1 2 3 5 9 10 11 12

smoke_save HAIKU.TXT
smoke_crlf_lines HAIKU.TXT 10
# Trailing blanks are not cut from the copy: the haiku's lines have none.
tr -d '\r' < HAIKU.TXT > saved.txt
smoke_rows 1 10 > shown.txt
smoke_same_copy saved.txt shown.txt

smoke_quit
echo "PASS"
