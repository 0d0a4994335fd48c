#!/usr/bin/env bash
# Runs a command with the openbox window manager on the current X display, then stops it.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
# openbox leaves its check window property behind; clear it so the next test sees no manager.
xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null
exit $status
