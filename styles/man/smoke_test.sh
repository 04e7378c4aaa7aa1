#!/bin/sh
# manverse on a real 80x25 terminal: the title, the ten poem lines and the
# menu line at their rows, a saved copy of exactly the screen's first fifteen
# rows, and a clean end on "M".
. "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_require tmux
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
menu='<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU'

cd "$E2E_DIR" || exit 1
e2e_tmux_start "$program"
e2e_wait_for "$menu" || e2e_fail "no menu line"
e2e_capture | sed 's/ *$//' > screen.txt

# 3 empty rows, the title, 1 empty row, the poem on rows 6 to 15 (no line of
# it is wider than 79 characters), 3 empty rows, the menu line on row 19.
for r in 1 2 3 5 16 17 18; do
  [ -z "$(sed -n "${r}p" screen.txt)" ] || e2e_fail "row $r is not empty"
done
for r in 4 6 7 8 9 10 11 12 13 14 15; do
  [ -n "$(sed -n "${r}p" screen.txt)" ] || e2e_fail "row $r is empty"
done
[ "$(sed -n 19p screen.txt)" = "$menu" ] || e2e_fail "no menu line on row 19"

e2e_keys s
e2e_wait_for "NAME OF FILE TO SAVE:" || e2e_fail "no save prompt"
e2e_text "POEM.TXT"
e2e_keys Enter
i=0
while [ ! -s POEM.TXT ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
e2e_wait_for "$menu" || e2e_fail "no menu after saving"
[ -s POEM.TXT ] || e2e_fail "no saved file"
[ "$(tr -cd '\r' < POEM.TXT | wc -c)" -eq 15 ] || e2e_fail "saved file has not 15 CR LF lines"
tr -d '\r' < POEM.TXT | sed 's/ *$//' > saved.txt
sed -n 1,15p screen.txt > shown.txt
cmp -s saved.txt shown.txt || e2e_fail "saved file differs from the screen: $(diff shown.txt saved.txt)"
e2e_capture | sed 's/ *$//' > again.txt
cmp -s screen.txt again.txt || e2e_fail "the screen after saving shows another poem"

e2e_keys m
e2e_wait_exit || e2e_fail "still running after M"
[ "$(e2e_status)" = 0 ] || e2e_fail "exit status $(e2e_status)"
e2e_stty_same || e2e_fail "terminal modes changed"
echo "PASS"
