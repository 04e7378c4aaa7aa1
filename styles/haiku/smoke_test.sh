#!/bin/sh
# haikuverse on a real 80x25 terminal: "HAIKU" on row 4, the haiku on rows
# 6 to 8, the menu line on row 13; a saved copy of ten lines; the save
# prompt left on the screen; a clean end on "M".
. "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_require tmux
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
menu='<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU'

cd "$E2E_DIR" || exit 1
e2e_tmux_start "$program"
e2e_wait_for "$menu" || e2e_fail "no menu line"
e2e_capture | sed 's/ *$//' > screen.txt
[ "$(sed -n 4p screen.txt)" = HAIKU ] || e2e_fail "no HAIKU on row 4"
[ "$(sed -n 13p screen.txt)" = "$menu" ] || e2e_fail "menu line not on row 13"
for r in 6 7 8; do [ -n "$(sed -n "${r}p" screen.txt)" ] || e2e_fail "haiku row $r is empty"; done
for r in 1 2 3 5 9 10 11 12; do [ -z "$(sed -n "${r}p" screen.txt)" ] || e2e_fail "row $r is not empty"; done

e2e_keys s
e2e_wait_for "NAME OF FILE TO SAVE:" || e2e_fail "no save prompt"
e2e_text "HAIKU.TXT"
e2e_keys Enter
e2e_wait_for "$menu" || e2e_fail "no menu after saving"
[ "$(tr -cd '\r' < HAIKU.TXT | wc -c)" -eq 10 ] || e2e_fail "saved file has not 10 CR LF lines"
tr -d '\r' < HAIKU.TXT > saved.txt
sed -n '1,10p' screen.txt > shown.txt
cmp -s saved.txt shown.txt || e2e_fail "saved file differs from the screen: $(diff shown.txt saved.txt)"

e2e_keys m
e2e_wait_exit || e2e_fail "still running after M"
[ "$(e2e_status)" = 0 ] || e2e_fail "exit status $(e2e_status)"
e2e_stty_same || e2e_fail "terminal modes changed"
echo "PASS"
