#!/bin/bash
# Counts the write() calls a program makes to its terminal (strace) in an
# 80x25 tmux pane, for three runs: to the first menu and out ("M"); a save
# with a name typed key by key; a print with its prompt (a private spooler).
# usage: bench/terminal_writes.sh build/bin/PROGRAM
# Needs tmux, strace, and cupsd for the print.
E2E_LIB="$(cd "$(dirname "$0")/../tests/e2e" && pwd)/lib.sh"
. "$E2E_LIB"
e2e_require tmux strace
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1

# Runs the program under strace, presses KEYS... (tmux key names; "menu"
# waits for the menu line), and prints the count of writes to the
# terminal (standard output).
count() {
  rm -f writes.log
  e2e_tmux_start strace -f -qq -e trace=write,writev -o writes.log "$program"
  local key
  for key in "$@"; do
    case "$key" in
      menu) e2e_wait_for "<P>RINT" 20 || e2e_fail "no menu" ;;
      *) e2e_keys "$key" ;;
    esac
  done
  e2e_wait_exit 20 || e2e_fail "the program did not end"
  e2e_tmux_stop
  grep -cE '^[0-9]+ +writev?\(1,' writes.log
}

printf '%-44s %s\n' "run" "writes to the terminal"
printf '%-44s %s\n' "first menu, M" "$(count menu m)"
printf '%-44s %s\n' "S, POEM.TXT typed (8 keys), Enter, menu, M" \
  "$(count menu s P O E M . T X T Enter menu m)"
if [ -x /usr/sbin/cupsd ] && command -v lpadmin >/dev/null && e2e_cups_start; then
  printf '%-44s %s\n' "P, Enter at the prompt, menu, M" "$(count menu p Enter menu m)"
fi
