#!/bin/bash
# The editing keys as real terminal emulators send them: a poem program in
# an 80x25 xterm and an 80x25 st on a private X server (Xvfb), keys pressed
# by xdotool. At the save prompt the name is typed and edited with Delete,
# Insert, Home, End, the arrows and Backspace; the saved file's name shows
# what each key did. usage: keys_x11_test.sh PROGRAM (a poem program)
. "$(dirname "$0")/lib.sh"
e2e_require Xvfb xterm stterm xdotool
program=$(realpath "$1")

XVFB_PID=
EMULATOR_PID=
x11_cleanup() {
  [ -n "$EMULATOR_PID" ] && kill "$EMULATOR_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  e2e_cleanup
}
trap x11_cleanup EXIT

# A display of our own: Xvfb picks a free number and tells it on a pipe.
# A machine where no X server can start skips the test.
start_display() {
  local fifo="$E2E_DIR/display" i
  mkfifo "$fifo"
  # timeout: a server left behind by a killed test still ends by itself.
  timeout 300 Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$fifo" >"$E2E_DIR/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local number
  read -r -t 10 number <"$fifo" || number=
  if [ -z "$number" ]; then
    echo "SKIP: no X server could start here"
    sed 's/^/  xvfb: /' "$E2E_DIR/xvfb.log" | tail -5
    exit 77
  fi
  export DISPLAY=":$number"
  for i in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "SKIP: the X server on $DISPLAY does not answer"
  exit 77
}

# The program, as the emulator runs it: in the output folder, its process
# id and then its exit status left in files.
cat >"$E2E_DIR/run.sh" <<SH
#!/bin/sh
cd '$E2E_DIR/out' || exit 1
sh -c 'echo \$\$ > "\$1"; exec "\$0"' '$program' '$E2E_DIR/pid'
echo \$? > '$E2E_DIR/status'
SH
chmod 755 "$E2E_DIR/run.sh"

# Waits (at most 10 s) until process PID blocks in its key wait (poll).
# Where the kernel shows no wait channels, waits 2 s instead.
await_key_wait() {
  local i
  case "$(cat "/proc/$1/wchan" 2>/dev/null)" in "" | 0) sleep 2; return 0 ;; esac
  for i in $(seq 100); do
    case "$(cat "/proc/$1/wchan" 2>/dev/null)" in *poll* | *select*) return 0 ;; esac
    sleep 0.1
  done
  return 1
}

# Runs the program in emulator NAME (started by the rest of the arguments,
# which end with the command line option that runs a program) and edits
# the file name.
edit_in() {
  local name="$1" i pid window
  shift
  rm -rf "$E2E_DIR/out" "$E2E_DIR/pid" "$E2E_DIR/status"
  mkdir "$E2E_DIR/out"
  timeout 60 "$@" "$E2E_DIR/run.sh" >"$E2E_DIR/$name.log" 2>&1 &
  EMULATOR_PID=$!
  window=$(timeout 10 xdotool search --sync --name "^verse-keys-$name\$" | head -1)
  [ -n "$window" ] || e2e_fail "$name: no window"
  for i in $(seq 100); do
    [ -s "$E2E_DIR/pid" ] && break
    sleep 0.1
  done
  pid=$(cat "$E2E_DIR/pid" 2>/dev/null)
  [ -n "$pid" ] || e2e_fail "$name: the program did not start"
  # Once it waits for the menu key its terminal is in raw mode: every key
  # from here on is kept until it is read.
  await_key_wait "$pid" || e2e_fail "$name: no key wait at the menu"
  xdotool windowfocus --sync "$window" || e2e_fail "$name: no focus"
  # "keys"; Home, Delete: "eys"; Insert, x: "xeys"; End (insert off), z:
  # "xeysz"; Left, Left, Backspace: "xesz"; Right, w: "xesw"; Up and Down
  # change nothing.
  xdotool key s
  xdotool type keys
  xdotool key Home Delete Insert
  xdotool type x
  xdotool key End
  xdotool type z
  xdotool key Left Left BackSpace Right
  xdotool type w
  xdotool key Up Down Return m
  for i in $(seq 100); do
    [ -s "$E2E_DIR/status" ] && break
    sleep 0.1
  done
  [ -s "$E2E_DIR/status" ] || e2e_fail "$name: the program did not end"
  [ "$(cat "$E2E_DIR/status")" = 0 ] || e2e_fail "$name: exit status $(cat "$E2E_DIR/status")"
  local saved
  saved=$(ls -A "$E2E_DIR/out")
  [ "$saved" = xesw ] || e2e_fail "$name: saved as [$saved], expected [xesw]"
  wait "$EMULATOR_PID" 2>/dev/null
  EMULATOR_PID=
}

start_display
edit_in xterm xterm -geometry 80x25 -title verse-keys-xterm -e
edit_in st stterm -g 80x25 -t verse-keys-st -e
echo "PASS: the editing keys in xterm and st"
