#!/bin/sh
# encounterverse on a real 80x25 terminal: the title, the five poem lines and
# the menu line at their rows, a saved copy that begins with the title, and a
# clean end on "M".
. "$(dirname "$0")/../../tests/e2e/smoke.sh"
e2e_require tmux
smoke_start "$1"
smoke_screen

# 3 empty rows, the title, 1 empty row, the poem on rows 6 to 10 (to 11 when
# its long remark takes two rows), 3 empty rows, the menu line.
smoke_rows_empty 1 2 3 5
[ -n "$(smoke_row 4)" ] || e2e_fail "no title on row 4"
smoke_menu_row 14 15
last=$((menu_row - 4))
smoke_rows_empty $((last + 1)) $((last + 2)) $((last + 3))

smoke_save POEM.TXT
# Seven CR LF lines: the title, an empty line, the five poem lines; a line
# wider than the screen stands on two rows there.
smoke_crlf_lines POEM.TXT 7
smoke_copy POEM.TXT > saved.txt
smoke_rows 4 "$last" | awk '
  held != "" { line = held $0; held = ""; print line; next }
  length($0) == 80 { held = $0; next }
  { print }' > shown.txt
smoke_same_copy saved.txt shown.txt

smoke_quit
echo "PASS"
