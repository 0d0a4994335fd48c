#!/usr/bin/env bash
# Starts the program on the X server, finds both windows by their captions, clicks Close and
# expects the process to end with status 0.
set -u
program=$1
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir"
# The per-user settings (custom colours) go there too, not into the home folder.
export XDG_CONFIG_HOME="$workdir/config"
"$program" &
pid=$!

find_window() {
  for _ in $(seq 1 100); do
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
      if xwininfo -id "$id" | grep -q IsViewable; then echo "$id"; return 0; fi
    done
    sleep 0.1
  done
  return 1
}

main=$(find_window 'Orvella') || { echo "control window not found"; kill $pid; exit 1; }
find_window 'Orvella - Display' >/dev/null || { echo "display window not found"; kill $pid; exit 1; }

eval "$(xdotool getwindowgeometry --shell "$main")"
# The Close button: 406,2 18x18 on the panel, which lies 1 pixel inside the window.
xdotool mousemove $((X + 1 + 406 + 9)) $((Y + 1 + 2 + 9)) click 1
for _ in $(seq 1 50); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then
  echo "program still running after Close"
  kill $pid
  exit 1
fi
wait $pid
status=$?
echo "exit status $status"
exit $status
