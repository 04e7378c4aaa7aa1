#!/bin/bash
# The platform layer on a real terminal: a probe program in an 80x25 tmux
# pane. usage: terminal_test.sh PROBE
. "$(dirname "$0")/lib.sh"
e2e_require tmux
probe=$(realpath "$1")

expect_row() {  # ROW TEXT
  local got
  got=$(e2e_row "$1")
  [ "$got" = "$2" ] || e2e_fail "row $1 reads [$got], expected [$2]"
}

end_and_check() {  # STATUS
  e2e_wait_exit || e2e_fail "the program did not end"
  [ "$(e2e_status)" = "$1" ] || e2e_fail "exit status $(e2e_status), expected $1"
  e2e_stty_same || e2e_fail "stty -g differs after the program"
}

# The pane's modes: "ALTERNATE WRAP CURSORKEYS KEYPAD", 1 for on (the
# alternate screen, autowrap, the cursor keys' and the keypad's transmit
# modes). The program runs in "1 0 1 1" and leaves the pane in "0 1 0 0".
pane_modes() {
  e2e_tmux display-message -p -t "$E2E_SESSION" '#{alternate_on} #{wrap_flag} #{keypad_cursor_flag} #{keypad_flag}'
}

# --- The line editor's keys, the screen rows, the cursor, the way out ---
e2e_tmux_start "$probe"
e2e_wait_for "TYPE:" || e2e_fail "no prompt"
expect_row 5 "TYPE:"
e2e_text "ABC"
e2e_wait_row 5 "TYPE: ABC" || e2e_fail "typed text not shown"
e2e_keys Escape                            # a lone Esc erases the text
e2e_wait_row 5 "TYPE:" || e2e_fail "Esc did not erase the text"
e2e_text "HELLO WORLD"
e2e_keys Home; e2e_text "J"                # overwrite: JELLO WORLD
e2e_keys Right DC                          # delete at the cursor: JELO WORLD
e2e_keys End Left Left BSpace              # JELO WOLD
e2e_keys IC; e2e_text "XY"                 # insert: JELO WOXYLD
e2e_keys Tab                               # blanks up to text position 16
e2e_wait_for "TYPE: JELO WOXY       LD" || e2e_fail "edited line wrong"
[ "$(e2e_cursor)" = "5 23" ] || e2e_fail "cursor at $(e2e_cursor), expected 5 23"
e2e_keys Enter
e2e_wait_for "<P>RINT" || e2e_fail "no menu"
expect_row 4 "PROBE TITLE"
expect_row 6 "FIRST PROBE LINE"
expect_row 7 "SECOND LINE JOINED"
expect_row 11 "<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU"
[ "$(e2e_cursor)" = "12 1" ] || e2e_fail "cursor at $(e2e_cursor), expected 12 1"
[ "$(pane_modes)" = "1 0 1 1" ] || e2e_fail "running: the pane's modes are [$(pane_modes)]"

# Waiting at the menu takes no CPU.
pid=$(e2e_pid)
t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep 1
t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
[ $((t1 - t0)) -le 2 ] || e2e_fail "the menu wait used $((t1 - t0)) ticks in 1 s"

# A resize paints the screen again whole: wipe the pane behind the
# program's back, then tell it the size changed.
printf '\033[2J' > "$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_tty}')"
e2e_wait_gone "<P>RINT" || e2e_fail "the pane was not wiped"
e2e_resize 60 20; sleep 0.2; e2e_resize 80 25
e2e_wait_for "S<A>ME STYLE, <M>AIN MENU" || e2e_fail "no repaint after the resize"
expect_row 4 "PROBE TITLE"

e2e_keys C-c                               # Ctrl+C at the menu is a key: leave
end_and_check 0
[ "$(pane_modes)" = "0 1 0 0" ] || e2e_fail "ended: the pane's modes are [$(pane_modes)]"
e2e_wait_for "TYPED=[JELO WOXY       LD]" || e2e_fail "typed text not printed on the normal screen"
e2e_tmux_stop

# --- Ctrl+C in a line input: *Break*, the key wait, exit status 0 ---
e2e_tmux_start "$probe"
e2e_wait_for "TYPE:" || e2e_fail "no prompt"
e2e_text "STOP"; e2e_keys C-c
e2e_wait_for "Hit any key to return to system" || e2e_fail "no break report"
expect_row 5 "TYPE: STOP*Break*"
expect_row 6 "Hit any key to return to system"
# Keys during the pause are discarded: this one comes after it.
e2e_wait_key_wait || e2e_fail "no key wait after the break report's pause"
e2e_keys x
end_and_check 0
e2e_wait_for "*Break*" || e2e_fail "*Break* not kept after the end"
e2e_tmux_stop

# --- An error report stays readable after the program has ended ---
e2e_tmux_start "$probe" quiet
e2e_wait_for "<P>RINT" || e2e_fail "no menu"
e2e_text "s"
e2e_wait_for "NAME OF FILE TO SAVE:" || e2e_fail "no save prompt"
e2e_text "no-such-folder/poem.txt"; e2e_keys Enter
e2e_wait_for "Hit any key to return to system" || e2e_fail "no error report"
e2e_wait_key_wait || e2e_fail "no key wait after the error report's pause"
e2e_keys Enter
end_and_check 0
e2e_wait_for "Path not found in module console_probe at address" || e2e_fail "report not kept"
e2e_tmux_stop


# --- Every signal that ends a process, at the menu or the save prompt:
# terminal modes, the normal screen, autowrap and the keypad given back,
# then the end by that signal; a crash signal (SEGV, ABRT) too, from its
# handler ---
while read -r sig place; do
  # No core file of the crash signals is left in the test's folder.
  e2e_tmux_start sh -c 'ulimit -c 0; exec "$0" quiet' "$probe"
  e2e_wait_for "<P>RINT" || e2e_fail "no menu"
  if [ "$place" = save ]; then
    e2e_text "s"
    e2e_wait_for "NAME OF FILE TO SAVE:" || e2e_fail "no save prompt"
  fi
  kill -s "$sig" "$(e2e_pid)"
  e2e_wait_exit || e2e_fail "SIG$sig at the $place: the program did not end"
  [ "$(e2e_status)" = $((128 + $(kill -l "$sig"))) ] || e2e_fail "SIG$sig at the $place: exit status $(e2e_status)"
  e2e_stty_same || e2e_fail "SIG$sig at the $place: stty -g differs after the program"
  [ "$(pane_modes)" = "0 1 0 0" ] || e2e_fail "SIG$sig at the $place: the pane's modes are [$(pane_modes)]"
  e2e_tmux_stop
done <<'SIGNALS'
TERM menu
HUP save
INT menu
QUIT save
USR1 menu
ALRM save
PIPE menu
SEGV save
ABRT menu
SIGNALS

# --- SIGTSTP from outside under a job-control shell: the terminal given
# back and the process stopped; continued (fg), it takes the terminal again
# and draws the screen whole ---
cat > "$E2E_DIR/jobs.sh" <<JOBS
set -m
"$probe" quiet
echo "STOPPED \$?"
stty -g > "$E2E_DIR/stty.stopped"
read -r go
fg > /dev/null
JOBS
e2e_tmux_start bash "$E2E_DIR/jobs.sh"
e2e_wait_for "<P>RINT" || e2e_fail "no menu"
prog=$(pgrep -P "$(e2e_pid)")
kill -TSTP "$prog"
e2e_wait_for "STOPPED $((128 + $(kill -l TSTP)))" || e2e_fail "SIGTSTP did not stop the program"
[ "$(cat /proc/"$prog"/stat | awk '{print $3}')" = T ] || e2e_fail "the program is not stopped"
for i in $(seq 50); do [ -s "$E2E_DIR/stty.stopped" ] && break; sleep 0.1; done
cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.stopped" || e2e_fail "stopped: stty -g differs"
[ "$(pane_modes)" = "0 1 0 0" ] || e2e_fail "stopped: the pane's modes are [$(pane_modes)]"
e2e_keys go Enter                          # the shell's fg continues the program
e2e_wait_row 11 "<P>RINT, <S>AVE, S<A>ME STYLE, <M>AIN MENU" || e2e_fail "no repaint after the continue"
expect_row 4 "PROBE TITLE"
expect_row 6 "FIRST PROBE LINE"
[ "$(pane_modes)" = "1 0 1 1" ] || e2e_fail "continued: the pane's modes are [$(pane_modes)]"
e2e_keys m
end_and_check 0
e2e_tmux_stop
echo "PASS"
