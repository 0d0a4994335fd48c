#!/usr/bin/env bash
# Starts the program on an X server of its own, ends that server under it, and expects the
# program to end by itself with a message on standard error and a non-zero status, not by a
# signal (no core dump).
set -u
program=$1
root=$2
workdir=$(mktemp -d)
cd "$workdir"
export XDG_CONFIG_HOME="$workdir/config"
# shellcheck source=../../scripts/xserver
. "$root/scripts/xserver"
orvella_xserver_start
trap 'orvella_xserver_stop; rm -rf "$workdir"' EXIT

"$program" 2>"$workdir/stderr" &
pid=$!
for _ in $(seq 1 100); do
  xdotool search --onlyvisible --name '^Orvella - Display$' >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Orvella - Display$' >/dev/null 2>&1 ||
  { echo "the program did not start"; kill $pid; exit 1; }

kill "$ORVELLA_XVFB_PID"
for _ in $(seq 1 100); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then
  echo "the program still runs without its X server"
  kill -9 $pid
  exit 1
fi
wait $pid
status=$?
echo "exit status $status; standard error:"
cat "$workdir/stderr"
[ $status -ne 0 ] || { echo "ended with status 0"; exit 1; }
[ $status -lt 128 ] || { echo "ended by signal $((status - 128))"; exit 1; }
grep -qi "X11\|X server\|display" "$workdir/stderr" || { echo "no message about the X server"; exit 1; }
