#!/bin/sh
# personalverse on a real 80x25 terminal: the three questions at their rows,
# the title, the poem lines and the menu line at theirs, a saved copy that
# repeats the screen and ends in eight empty lines, and a clean end on "M".
. "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_require tmux
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
menu='<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU'

cd "$E2E_DIR" || exit 1
e2e_tmux_start "$program"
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
e2e_wait_for "$menu" || e2e_fail "no menu line"
e2e_capture | sed 's/ *$//' > screen.txt

# 2 empty rows, the title, 1 empty row, 6 to 9 poem lines, 3 empty rows, the menu.
for r in 1 2 4; do
  [ -z "$(sed -n "${r}p" screen.txt)" ] || e2e_fail "row $r is not empty"
done
[ -n "$(sed -n 3p screen.txt)" ] || e2e_fail "no title on row 3"
menu_row=$(grep -nxF -- "$menu" screen.txt | cut -d: -f1)
case "$menu_row" in
  14|15|16|17) ;;
  *) e2e_fail "menu line on row '$menu_row'" ;;
esac
last=$((menu_row - 4))
for r in $((last + 1)) $((last + 2)) $((last + 3)); do
  [ -z "$(sed -n "${r}p" screen.txt)" ] || e2e_fail "row $r before the menu is not empty"
done

e2e_keys s
e2e_wait_for "NAME OF FILE TO SAVE:" || e2e_fail "no save prompt"
e2e_text "POEM.TXT"
e2e_keys Enter
i=0
while [ ! -s POEM.TXT ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
e2e_wait_for "$menu" || e2e_fail "no menu after saving"
[ -s POEM.TXT ] || e2e_fail "no saved file"
lines=$((last + 8))
[ "$(tr -cd '\r' < POEM.TXT | wc -c)" -eq "$lines" ] || e2e_fail "saved file has not $lines CR LF lines"
tr -d '\r' < POEM.TXT | sed 's/ *$//' > saved.txt
{ sed -n "1,${last}p" screen.txt; for i in 1 2 3 4 5 6 7 8; do echo; done; } > shown.txt
cmp -s saved.txt shown.txt || e2e_fail "saved file differs from the screen: $(diff shown.txt saved.txt)"

e2e_keys m
e2e_wait_exit || e2e_fail "still running after M"
[ "$(e2e_status)" = 0 ] || e2e_fail "exit status $(e2e_status)"
e2e_stty_same || e2e_fail "terminal modes changed"
echo "PASS"
