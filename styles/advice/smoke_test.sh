#!/bin/sh
# adviceverse on a real 80x25 terminal: the title, the seven or eight poem
# lines and the menu line at their rows, a saved copy of exactly what the
# screen shows above the menu, and a clean end on "M".
. "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_require tmux fold
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
menu='<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU'

cd "$E2E_DIR" || exit 1
e2e_tmux_start "$program"
e2e_wait_for "$menu" || e2e_fail "no menu line"
e2e_capture | sed 's/ *$//' > screen.txt

# 2 empty rows, the title on row 3, 1 empty row, the poem from row 5 on,
# 3 empty rows and the menu line: on row 15 for 7 lines, 16 for 8, one row
# further down when a line of more than 80 characters takes two rows.
m=$(grep -n -F -x "$menu" screen.txt | cut -d: -f1)
case "$m" in 15 | 16 | 17) ;; *) e2e_fail "menu line on row '$m'" ;; esac
for r in 1 2 4 $((m - 3)) $((m - 2)) $((m - 1)); do
  [ -z "$(sed -n "${r}p" screen.txt)" ] || e2e_fail "row $r is not empty"
done
r=3
while [ $r -le $((m - 4)) ]; do
  [ $r -eq 4 ] || [ -n "$(sed -n "${r}p" screen.txt)" ] || e2e_fail "row $r is empty"
  r=$((r + 1))
done

e2e_keys s
e2e_wait_for "NAME OF FILE TO SAVE:" || e2e_fail "no save prompt"
e2e_text "POEM.TXT"
e2e_keys Enter
i=0
while [ ! -s POEM.TXT ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
e2e_wait_for "$menu" || e2e_fail "no menu after saving"
[ -s POEM.TXT ] || e2e_fail "no saved file"
lines=$(tr -cd '\n' < POEM.TXT | wc -c)
[ "$(tr -cd '\r' < POEM.TXT | wc -c)" -eq "$lines" ] || e2e_fail "saved lines do not end with CR LF"
[ "$lines" -eq 11 ] || [ "$lines" -eq 12 ] || e2e_fail "saved file has $lines lines"
tr -d '\r' < POEM.TXT | fold -w 80 | sed 's/ *$//' > saved.txt
sed -n "1,$((m - 4))p" screen.txt > shown.txt
cmp -s saved.txt shown.txt || e2e_fail "saved file differs from the screen: $(diff shown.txt saved.txt)"
e2e_capture | sed 's/ *$//' > again.txt
cmp -s screen.txt again.txt || e2e_fail "the screen after saving shows another poem"

e2e_keys m
e2e_wait_exit || e2e_fail "still running after M"
[ "$(e2e_status)" = 0 ] || e2e_fail "exit status $(e2e_status)"
e2e_stty_same || e2e_fail "terminal modes changed"
echo "PASS"
