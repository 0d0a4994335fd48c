#!/bin/sh
# Bring up a headless GNOME session: D-Bus session bus, PipeWire + WirePlumber, GNOME Shell
# (mutter's headless back end, software rendering, two virtual monitors: Meta-0 1920x1080 at
# 0,0 and Meta-1 1280x720 to its right), xdg-desktop-portal + its GNOME back end.
#   up.sh        (everything runs as the calling user)
# Then run clients with in-session.sh CMD...; stop with down.sh.
set -eu
HERE=$(dirname "$(readlink -f "$0")")
. "$HERE/env.sh"
. "$HERE/../session.sh"
for c in gnome-shell /usr/libexec/xdg-desktop-portal-gnome /usr/libexec/xdg-desktop-portal pipewire wireplumber; do
  command -v "$c" >/dev/null || { echo "missing: $c" >&2; exit 1; }
done
make_session_dirs
# Not needed: the documents portal (it would mount a FUSE file system), and the portal's other
# back ends where they are installed too (the portal would fall back to KDE's for the global
# shortcuts GNOME's lacks).
mask_services org.freedesktop.portal.Documents org.freedesktop.impl.portal.desktop.wlr \
  org.freedesktop.impl.portal.desktop.kde
start_bus_and_pipewire
# The private system bus (see env.sh).
dbus-daemon --session --address="$DBUS_SYSTEM_BUS_ADDRESS" --fork --print-pid=1 > "$B/system-bus.pid"
echo "system-bus $(cat "$B/system-bus.pid")" >> "$B/pids"
waitfor "system bus socket" 50 test -S "$XDG_RUNTIME_DIR/system-bus"

# GNOME Shell, headless, without Xwayland. Without a GPU, mutter renders with llvmpipe.
spawn gnome-shell "$B/log/gnome-shell.log" gnome-shell --headless --wayland --no-x11 \
  --virtual-monitor 1920x1080 --virtual-monitor 1280x720
waitfor "wayland socket" 300 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
waitfor "mutter's screen cast" 300 bus_has org.gnome.Mutter.ScreenCast
# About 10 s on a quiet machine, much more while it is busy.
waitfor "shell started" 900 grep -q "GNOME Shell started" "$B/log/gnome-shell.log"

# The portals: the back end first, then the front end (as with the sway session).
spawn xdg-desktop-portal-gnome "$B/log/xdpg.log" /usr/libexec/xdg-desktop-portal-gnome -v
waitfor "portal back end on bus" 100 bus_has org.freedesktop.impl.portal.desktop.gnome
spawn xdg-desktop-portal "$B/log/xdp.log" /usr/libexec/xdg-desktop-portal -v
waitfor "portal on bus" 100 bus_has org.freedesktop.portal.Desktop
waitfor "wireplumber registered" 100 sh -c 'pw-cli ls Client 2>/dev/null | grep -qi wireplumber'
# The shell starts in its overview, which covers the windows; the tests leave it with Escape.
cat "$B/pids"
