#!/bin/sh
# personalverse on a real 80x25 terminal: the three questions at their rows,
# the title, the poem lines and the menu line at theirs, a saved copy that
# repeats the screen and ends in eight empty lines, and a clean end on "M".
. "$(dirname "$0")/../../tests/e2e/smoke.sh"
e2e_require tmux
smoke_start "$1"
e2e_wait_for "WHAT IS YOUR FIRST NAME ?" || e2e_fail "no name question"
[ "$(e2e_row 5)" = "WHAT IS YOUR FIRST NAME ?" ] || e2e_fail "name question not on row 5"
e2e_text "ann"
e2e_keys Enter
e2e_wait_for "<M>ALE OR <F>EMALE?" || e2e_fail "no sex question"
[ "$(e2e_row 7)" = "<M>ALE OR <F>EMALE?" ] || e2e_fail "sex question not on row 7"
e2e_keys x f
e2e_wait_for "PICK A COLOR" || e2e_fail "no colour question"
[ "$(e2e_row 7)" = "<M>ALE OR <F>EMALE?       F" ] || e2e_fail "sex answer not at row 7, column 27"
[ "$(e2e_row 9)" = "PICK A COLOR" ] || e2e_fail "colour question not on row 9"
e2e_text "teal"
e2e_keys Enter
smoke_screen

# 2 empty rows, the title, 1 empty row, 6 to 9 poem lines, 3 empty rows, the menu.
smoke_rows_empty 1 2 4
[ -n "$(smoke_row 3)" ] || e2e_fail "no title on row 3"
smoke_menu_row 14 15 16 17
last=$((menu_row - 4))
smoke_rows_empty $((last + 1)) $((last + 2)) $((last + 3))

smoke_save POEM.TXT
lines=$((last + 8))
smoke_crlf_lines POEM.TXT "$lines"
smoke_copy POEM.TXT > saved.txt
{ smoke_rows 1 "$last"; for i in 1 2 3 4 5 6 7 8; do echo; done; } > shown.txt
smoke_same_copy saved.txt shown.txt

smoke_quit
echo "PASS"
