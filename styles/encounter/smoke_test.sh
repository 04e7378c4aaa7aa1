#!/bin/sh
# encounterverse on a real 80x25 terminal: the title, the five poem lines and
# the menu line at their rows, a saved copy that begins with the title, and a
# clean end on "M".
. "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_require tmux
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
menu='<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU'

cd "$E2E_DIR" || exit 1
e2e_tmux_start "$program"
e2e_wait_for "$menu" || e2e_fail "no menu line"
e2e_capture | sed 's/ *$//' > screen.txt

# 3 empty rows, the title, 1 empty row, the poem on rows 6 to 10 (to 11 when
# its long remark takes two rows), 3 empty rows, the menu line.
for r in 1 2 3 5; do
  [ -z "$(sed -n "${r}p" screen.txt)" ] || e2e_fail "row $r is not empty"
done
[ -n "$(sed -n 4p screen.txt)" ] || e2e_fail "no title on row 4"
menu_row=$(grep -nxF -- "$menu" screen.txt | cut -d: -f1)
case "$menu_row" in
  14|15) ;;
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
# Seven CR LF lines: the title, an empty line, the five poem lines; a line
# wider than the screen stands on two rows there.
[ "$(tr -cd '\r' < POEM.TXT | wc -c)" -eq 7 ] || e2e_fail "saved file has not 7 CR LF lines"
tr -d '\r' < POEM.TXT | sed 's/ *$//' > saved.txt
sed -n "4,${last}p" screen.txt | awk '
  held != "" { line = held $0; held = ""; print line; next }
  length($0) == 80 { held = $0; next }
  { print }' > shown.txt
cmp -s saved.txt shown.txt || e2e_fail "saved file differs from the screen: $(diff shown.txt saved.txt)"

e2e_keys m
e2e_wait_exit || e2e_fail "still running after M"
[ "$(e2e_status)" = 0 ] || e2e_fail "exit status $(e2e_status)"
e2e_stty_same || e2e_fail "terminal modes changed"
echo "PASS"
