# The steps the styles' smoke tests share on a real 80x25 terminal: start
# the program in tmux, take the screen at the menu, check its rows, save a
# copy with "S" and compare it with the screen, end with "M". Source it from
# a test in styles/<style>/ (it sources lib.sh, found from there, or at
# $E2E_LIB when that is set):
#
#   . "$(dirname "$0")/../../tests/e2e/smoke.sh"
#   e2e_require tmux
#   smoke_start "$1"                  # the program, from the build folder
#   smoke_screen                      # screen.txt: the rows at the menu
#   smoke_rows_empty 1 2 3 5
#   smoke_menu_row 16 17              # $menu_row: where the menu line stands
#   smoke_save POEM.TXT
#   smoke_crlf_lines POEM.TXT 12
#   smoke_saved_is_screen POEM.TXT 1 12
#   smoke_quit
#
# Functions (a failing check ends the test through e2e_fail):
#
#   smoke_start PROGRAM       cd to $E2E_DIR and start PROGRAM (a path from
#                             the current folder) in the pane
#   smoke_screen              wait for the menu line; the pane's rows, trailing
#                             blanks cut, into screen.txt
#   smoke_row N               row N of screen.txt
#   smoke_rows FIRST LAST     rows FIRST to LAST of screen.txt
#   smoke_rows_empty R...     every row R of screen.txt is empty
#   smoke_rows_filled R...    no row R of screen.txt is empty
#   smoke_menu_row ROW...     $menu_row: the row of screen.txt that is the
#                             menu line, which must be one of ROW...
#   smoke_save FILE [KEY]     KEY (default s) and FILE at the save prompt;
#                             the menu line again and FILE saved
#   smoke_crlf_lines FILE N   FILE holds N CR LF line ends
#   smoke_copy FILE           FILE's lines without CR and trailing blanks
#   smoke_same_copy SAVED SHOWN
#                             the file SAVED equals the file SHOWN (screen rows)
#   smoke_saved_is_screen FILE FIRST LAST
#                             the copy in FILE is rows FIRST to LAST
#   smoke_screen_unchanged    the pane still shows screen.txt (into again.txt)
#   smoke_quit [KEY]          KEY (default m) ends the program with status 0
#                             and the terminal modes as they were
#
# Variables: SMOKE_MENU (the menu line), menu_row (after smoke_menu_row).

. "${E2E_LIB:-$(dirname "$0")/../../tests/e2e/lib.sh}"

SMOKE_MENU='<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU'

smoke_start() {
  smoke_program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  cd "$E2E_DIR" || exit 1
  e2e_tmux_start "$smoke_program"
}

smoke_screen() {
  e2e_wait_for "$SMOKE_MENU" || e2e_fail "no menu line"
  e2e_capture | sed 's/ *$//' > screen.txt
}

smoke_row() { sed -n "${1}p" screen.txt; }
smoke_rows() { sed -n "${1},${2}p" screen.txt; }

smoke_rows_empty() {
  for smoke_r in "$@"; do
    [ -z "$(smoke_row "$smoke_r")" ] || e2e_fail "row $smoke_r is not empty"
  done
}

smoke_rows_filled() {
  for smoke_r in "$@"; do
    [ -n "$(smoke_row "$smoke_r")" ] || e2e_fail "row $smoke_r is empty"
  done
}

smoke_menu_row() {
  menu_row=$(grep -nxF -- "$SMOKE_MENU" screen.txt | cut -d: -f1)
  for smoke_r in "$@"; do
    [ "$menu_row" = "$smoke_r" ] && return 0
  done
  e2e_fail "menu line on row '$menu_row'"
}

smoke_save() {
  e2e_keys "${2:-s}"
  e2e_wait_for "NAME OF FILE TO SAVE:" || e2e_fail "no save prompt"
  e2e_text "$1"
  e2e_keys Enter
  smoke_i=0
  while [ ! -s "$1" ] && [ $smoke_i -lt 50 ]; do sleep 0.1; smoke_i=$((smoke_i + 1)); done
  e2e_wait_for "$SMOKE_MENU" || e2e_fail "no menu after saving"
  [ -s "$1" ] || e2e_fail "no saved file"
}

smoke_crlf_lines() {
  [ "$(tr -cd '\r' < "$1" | wc -c)" -eq "$2" ] || e2e_fail "saved file has not $2 CR LF lines"
}

smoke_copy() { tr -d '\r' < "$1" | sed 's/ *$//'; }

smoke_same_copy() {
  cmp -s "$1" "$2" || e2e_fail "saved file differs from the screen: $(diff "$2" "$1")"
}

smoke_saved_is_screen() {
  smoke_copy "$1" > saved.txt
  smoke_rows "$2" "$3" > shown.txt
  smoke_same_copy saved.txt shown.txt
}

smoke_screen_unchanged() {
  e2e_capture | sed 's/ *$//' > again.txt
  cmp -s screen.txt again.txt || e2e_fail "the screen after saving shows another poem"
}

smoke_quit() {
  e2e_keys "${1:-m}"
  e2e_wait_exit || e2e_fail "still running after M"
  [ "$(e2e_status)" = 0 ] || e2e_fail "exit status $(e2e_status)"
  e2e_stty_same || e2e_fail "terminal modes changed"
}
