#!/bin/sh
# musingverse on a real 80x25 terminal: the poem and the menu line at their
# rows, a saved copy of twelve lines that repeats the screen, another poem
# on "A", and a clean end on "M".
. "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_require tmux
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
menu='<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU'

cd "$E2E_DIR" || exit 1
e2e_tmux_start "$program"
e2e_wait_for "$menu" || e2e_fail "no menu line"
e2e_capture | sed 's/ *$//' > screen.txt

# 3 empty rows, the title, 1 empty row, 7 poem lines, 3 empty rows, the menu;
# a first line wider than 80 characters takes one more row.
for r in 1 2 3 5; do
  [ -z "$(sed -n "${r}p" screen.txt)" ] || e2e_fail "row $r is not empty"
done
[ -n "$(sed -n 4p screen.txt)" ] || e2e_fail "no title on row 4"
menu_row=$(grep -nxF -- "$menu" screen.txt | cut -d: -f1)
case "$menu_row" in
  16|17) ;;
  *) e2e_fail "menu line on row '$menu_row'" ;;
esac
last=$((menu_row - 4))
for r in $(seq 6 "$last"); do
  [ -n "$(sed -n "${r}p" screen.txt)" ] || e2e_fail "poem row $r is empty"
done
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
[ "$(tr -cd '\r' < POEM.TXT | wc -c)" -eq 12 ] || e2e_fail "saved file has not 12 CR LF lines"
if [ "$menu_row" -eq 16 ]; then
  tr -d '\r' < POEM.TXT | sed 's/ *$//' > saved.txt
  sed -n "1,12p" screen.txt > shown.txt
  cmp -s saved.txt shown.txt || e2e_fail "saved file differs from the screen: $(diff shown.txt saved.txt)"
fi
e2e_capture | sed 's/ *$//' > again.txt
cmp -s screen.txt again.txt || e2e_fail "the screen after saving shows another poem"

e2e_keys a
i=0
while cmp -s screen.txt again.txt && [ $i -lt 50 ]; do
  sleep 0.1
  e2e_capture | sed 's/ *$//' > again.txt
  i=$((i + 1))
done
e2e_wait_for "$menu" || e2e_fail "no menu after A"
e2e_capture | sed 's/ *$//' > again.txt
cmp -s screen.txt again.txt && e2e_fail "A showed the same poem"

e2e_keys m
e2e_wait_exit || e2e_fail "still running after M"
[ "$(e2e_status)" = 0 ] || e2e_fail "exit status $(e2e_status)"
e2e_stty_same || e2e_fail "terminal modes changed"
[ -z "$(e2e_capture | tr -d ' \n')" ] || e2e_fail "the screen is not cleared at the end"
echo "PASS"
