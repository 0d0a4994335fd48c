#!/bin/sh
# Stop everything up.sh started (by PID, newest first), then remove the private dirs
# (logs are copied to $WLTEST_BASE-logs first; KEEP=1 keeps everything).
HERE=$(dirname "$(readlink -f "$0")")
. "$HERE/env.sh"
B=$WLTEST_BASE
[ -e "$B/pids" ] || { echo "nothing to stop"; exit 0; }
alive() { [ -e /proc/$1 ] && [ "$(awk '{print $3}' /proc/$1/stat 2>/dev/null)" != Z ]; }
tac "$B/pids" | while read -r name pid; do
  alive "$pid" || continue
  kill "$pid" 2>/dev/null
  n=30; while alive "$pid" && [ $n -gt 0 ]; do sleep 0.1; n=$((n-1)); done
  if alive "$pid"; then kill -9 "$pid"; echo "killed $name ($pid)"; else echo "stopped $name ($pid)"; fi
done
# D-Bus-activated helpers (xdg-permission-store, ...) exit when the bus goes away;
# swaybg exits with sway. Whatever still runs with this session's XDG_RUNTIME_DIR (a process
# forked by one of those above) is stopped too, so that it cannot weigh on the next session
# (reading other users' /proc/PID/environ needs root; as the test user only its own).
sleep 0.5
for e in /proc/[0-9]*/environ; do
  pid=${e#/proc/}; pid=${pid%/environ}
  grep -qzx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" "$e" 2>/dev/null || continue
  alive "$pid" || continue
  # Not the shell that called this from inside the session.
  [ "$pid" = "$$" ] || [ "$pid" = "$PPID" ] && continue
  echo "left over, stopped: $pid $(tr '\0' ' ' < /proc/$pid/cmdline)"
  kill -9 "$pid" 2>/dev/null
done
if [ "${KEEP:-0}" != 1 ]; then
  mkdir -p $WLTEST_BASE-logs && cp -r "$B/log/." $WLTEST_BASE-logs/ 2>/dev/null
  rm -rf "$B"
fi
