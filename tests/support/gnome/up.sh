#!/bin/sh
# Bring up a headless GNOME session: D-Bus session bus, PipeWire + WirePlumber, GNOME Shell
# (mutter's headless back end, software rendering, two virtual monitors: Meta-0 1920x1080 at
# 0,0 and Meta-1 1280x720 to its right), xdg-desktop-portal + its GNOME back end.
#   up.sh        (everything runs as the calling user)
# Then run clients with in-session.sh CMD...; stop with down.sh.
set -eu
HERE=$(dirname "$(readlink -f "$0")")
. "$HERE/env.sh"
B=$WLTEST_BASE
if [ -e "$B/pids" ]; then echo "already up? run down.sh first ($B/pids exists)" >&2; exit 1; fi
for c in gnome-shell /usr/libexec/xdg-desktop-portal-gnome /usr/libexec/xdg-desktop-portal pipewire wireplumber; do
  command -v "$c" >/dev/null || { echo "missing: $c" >&2; exit 1; }
done
mkdir -p "$B/log" "$WLTEST_TMP"
for d in "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME"; do
  mkdir -p "$d"
done
chmod 700 "$XDG_RUNTIME_DIR"
: > "$B/pids"
now() { date +%s.%N; }
T0=$(now)
stamp() { awk -v a="$(now)" -v b="$T0" -v d="$1" 'BEGIN { printf "%-28s %6.2fs\n", d, a - b }'; }
waitfor() { # waitfor DESC TIMEOUT_TENTHS TEST...
  d=$1; n=$2; shift 2
  while ! "$@" 2>/dev/null; do n=$((n-1)); [ $n -gt 0 ] || { echo "timeout waiting for $d" >&2; exit 1; }; sleep 0.1; done
  stamp "$d"
}
spawn() { # spawn NAME LOG CMD... : in the background in its own session; the PID goes to $B/pids
  n=$1; l=$2; shift 2
  setsid "$@" > "$l" 2>&1 < /dev/null &
  echo "$n $!" >> "$B/pids"
}
bus_has() { busctl --user --no-pager status "$1" >/dev/null 2>&1; }

# Services the session does not need, masked with session service files that fail at once: the
# documents portal (it would mount a FUSE file system) and the wlroots back end of the portal,
# where it is installed too.
mkdir -p "$XDG_DATA_HOME/dbus-1/services"
for name in org.freedesktop.portal.Documents org.freedesktop.impl.portal.desktop.wlr; do
  printf '[D-BUS Service]\nName=%s\nExec=/bin/false\n' "$name" \
    > "$XDG_DATA_HOME/dbus-1/services/$name.service"
done

# 1. the session bus and the private system bus (see env.sh)
dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --fork --print-pid=1 > "$B/dbus.pid"
echo "dbus-daemon $(cat "$B/dbus.pid")" >> "$B/pids"
dbus-daemon --session --address="$DBUS_SYSTEM_BUS_ADDRESS" --fork --print-pid=1 > "$B/system-bus.pid"
echo "system-bus $(cat "$B/system-bus.pid")" >> "$B/pids"
waitfor "dbus sockets" 50 test -S "$XDG_RUNTIME_DIR/bus" -a -S "$XDG_RUNTIME_DIR/system-bus"

# 2. PipeWire + WirePlumber
spawn pipewire "$B/log/pipewire.log" pipewire
waitfor "pipewire socket" 100 test -S "$XDG_RUNTIME_DIR/pipewire-0"
spawn wireplumber "$B/log/wireplumber.log" wireplumber

# 3. GNOME Shell, headless, without Xwayland. Without a GPU, mutter renders with llvmpipe.
spawn gnome-shell "$B/log/gnome-shell.log" gnome-shell --headless --wayland --no-x11 \
  --virtual-monitor 1920x1080 --virtual-monitor 1280x720
waitfor "wayland socket" 300 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
waitfor "mutter's screen cast" 300 bus_has org.gnome.Mutter.ScreenCast
waitfor "shell started" 300 grep -q "GNOME Shell started" "$B/log/gnome-shell.log"

# 4. the portals: the back end first, then the front end (as with the sway session)
spawn xdg-desktop-portal-gnome "$B/log/xdpg.log" /usr/libexec/xdg-desktop-portal-gnome -v
waitfor "portal back end on bus" 100 bus_has org.freedesktop.impl.portal.desktop.gnome
spawn xdg-desktop-portal "$B/log/xdp.log" /usr/libexec/xdg-desktop-portal -v
waitfor "portal on bus" 100 bus_has org.freedesktop.portal.Desktop
waitfor "wireplumber registered" 100 sh -c 'pw-cli ls Client 2>/dev/null | grep -qi wireplumber'

# The shell starts in its overview, which covers the windows; the tests leave it with Escape.
cat "$B/pids"
