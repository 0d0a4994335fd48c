#!/bin/sh
# Bring up a headless Wayland session: D-Bus session bus, PipeWire + WirePlumber,
# sway (wlroots headless backend, 2 outputs), xdg-desktop-portal + the -wlr backend.
#   scripts/up.sh            (as root: sway runs as $WLTEST_USER, the rest as $WLTEST_AS)
# Then run clients with scripts/in-session.sh CMD...; stop with scripts/down.sh.
# Knobs: WLTEST_AS=root|user  XDPW_MAX_FPS=N  XDPW_PATCH=0  WLTEST_PORTALS=activate
#        WLTEST_CAPTURE_OUTPUT=HEADLESS-2  SWAY_DEBUG=1  XDPW_LOGLEVEL=DEBUG
set -eu
HERE=$(dirname "$(readlink -f "$0")")
. "$HERE/env.sh"
# The helpers stamp and waitfor; spawn and bus_has are this session's own, below.
. "$HERE/../session.sh"
CONF=$HERE
B=$WLTEST_BASE
if [ -e "$B/pids" ]; then echo "already up? run down.sh first ($B/pids exists)" >&2; exit 1; fi
ME=$(id -un)
if [ "$(id -u)" = 0 ]; then
  id "$WLTEST_USER" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$WLTEST_USER"
  SWAY_USER=$WLTEST_USER
  [ "$WLTEST_AS" = user ] && SVC_USER=$WLTEST_USER || SVC_USER=root
else
  SWAY_USER=$ME; SVC_USER=$ME          # unprivileged developer: everything as yourself
fi
as() { # as USER CMD... : foreground, switching user only if needed
  u=$1; shift
  if [ "$u" = "$ME" ]; then "$@"; else setpriv --reuid="$u" --regid="$u" --init-groups \
    env HOME="$(getent passwd "$u" | cut -d: -f6)" USER="$u" LOGNAME="$u" "$@"; fi
}
spawn() { # spawn NAME USER LOG CMD... : background in its own session; PID goes to $B/pids
  n=$1; u=$2; l=$3; shift 3
  if [ "$u" = "$ME" ]; then setsid "$@" > "$l" 2>&1 < /dev/null &
  else setpriv --reuid="$u" --regid="$u" --init-groups \
    env HOME="$(getent passwd "$u" | cut -d: -f6)" USER="$u" LOGNAME="$u" setsid "$@" > "$l" 2>&1 < /dev/null &
  fi
  echo "$n $!" >> "$B/pids"
}
mkdir -p "$B" "$B/log" "$WLTEST_TMP"; chmod 755 "$B"; chmod 1777 "$B/log" "$WLTEST_TMP"
for d in "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME" "$B/bin"; do
  mkdir -p "$d"; chown "$SVC_USER:" "$d"
done
chmod 700 "$XDG_RUNTIME_DIR"
mkdir -p "$WLTEST_SWAY_RUNTIME"; chown "$SWAY_USER:" "$WLTEST_SWAY_RUNTIME"; chmod 700 "$WLTEST_SWAY_RUNTIME"
mkdir -p "$XDG_CONFIG_HOME/xdg-desktop-portal-wlr"
cp "$CONF/xdpw.config" "$XDG_CONFIG_HOME/xdg-desktop-portal-wlr/config"
[ -z "${XDPW_MAX_FPS:-}" ] || sed -i "s/^max_fps=.*/max_fps=$XDPW_MAX_FPS/" "$XDG_CONFIG_HOME/xdg-desktop-portal-wlr/config"
echo "${WLTEST_CAPTURE_OUTPUT:-HEADLESS-1}" > "$XDG_RUNTIME_DIR/xdpw-output"   # read by chooser_cmd
cp "$CONF/sway.config" "$B/sway.config"; chmod 644 "$B/sway.config"
: > "$B/pids"
bus_has() { as "$SVC_USER" busctl --user --no-pager status "$1" >/dev/null 2>&1; }

# 0. which xdg-desktop-portal-wlr binary
XDPW=/usr/libexec/xdg-desktop-portal-wlr
if [ "${XDPW_PATCH:-1}" = 1 ]; then
  # Debian's xdpw 0.7.0 cannot start a cast on a shm-only (GPU-less, WLR_RENDERER=pixman)
  # compositor; use a patched copy (see patch-xdpw.sh). XDPW_PATCH=0 shows the failure.
  XDPW=$("$HERE/patch-xdpw.sh" "$B/bin/xdg-desktop-portal-wlr-shm")
  # ...and make D-Bus activation (e.g. after a crash) start the same copy:
  mkdir -p "$XDG_DATA_HOME/dbus-1/services"
  printf '[D-BUS Service]\nName=org.freedesktop.impl.portal.desktop.wlr\nExec=/bin/sh -c "exec %s -l DEBUG >> %s 2>&1"\n' \
    "$XDPW" "$B/log/xdpw-activated.log" > "$XDG_DATA_HOME/dbus-1/services/org.freedesktop.impl.portal.desktop.wlr.service"
  chown -R "$SVC_USER:" "$XDG_DATA_HOME" "$B/bin"
fi

# The documents portal (xdg-document-portal) is not needed; unmasked, the portal frontend
# activates it at start-up and it mounts a FUSE file system at $XDG_RUNTIME_DIR/doc.
# Mask it with a session service file that fails at once.
mkdir -p "$XDG_DATA_HOME/dbus-1/services"
printf '[D-BUS Service]\nName=org.freedesktop.portal.Documents\nExec=/bin/false\n' \
  > "$XDG_DATA_HOME/dbus-1/services/org.freedesktop.portal.Documents.service"
chown -R "$SVC_USER:" "$XDG_DATA_HOME"

# 1. session bus. Activated services inherit this environment (WAYLAND_DISPLAY, ...).
as "$SVC_USER" dbus-daemon --config-file="$CONF/dbus-session.conf" --address="$DBUS_SESSION_BUS_ADDRESS" --fork --print-pid=1 > "$B/dbus.pid"
echo "dbus-daemon $(cat "$B/dbus.pid")" >> "$B/pids"
waitfor "dbus socket" 50 test -S "$XDG_RUNTIME_DIR/bus"

# 2. PipeWire + WirePlumber
spawn pipewire "$SVC_USER" "$B/log/pipewire.log" pipewire
waitfor "pipewire socket" 100 test -S "$XDG_RUNTIME_DIR/pipewire-0"
spawn wireplumber "$SVC_USER" "$B/log/wireplumber.log" wireplumber

# 3. sway, headless, software rendering (no /dev/dri here), no input devices.
#    It must not run as root, and must not see WAYLAND_DISPLAY (it would think it is nested).
spawn sway "$SWAY_USER" "$B/log/sway.log" env -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$WLTEST_SWAY_RUNTIME" \
  WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=2 WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway ${SWAY_DEBUG:+-d} -c "$B/sway.config"
waitfor "sway IPC socket" 100 test -S "$SWAYSOCK"
waitfor "wayland socket" 100 test -S "$WAYLAND_DISPLAY"
swaymsg -q output HEADLESS-1 mode 1920x1080 position 0 0
swaymsg -q output HEADLESS-2 mode 1280x720 position 1920 0
swaymsg -q focus output HEADLESS-1
stamp "outputs configured"

# 4. portals: started here for their logs (WLTEST_PORTALS=activate leaves it to D-Bus)
if [ "${WLTEST_PORTALS:-start}" = start ]; then
  spawn xdg-desktop-portal-wlr "$SVC_USER" "$B/log/xdpw.log" "$XDPW" -l "${XDPW_LOGLEVEL:-INFO}"
  waitfor "xdpw on bus" 100 bus_has org.freedesktop.impl.portal.desktop.wlr
  spawn xdg-desktop-portal "$SVC_USER" "$B/log/xdp.log" /usr/libexec/xdg-desktop-portal -v
  waitfor "portal on bus" 100 bus_has org.freedesktop.portal.Desktop
else
  # Flaky (8 of 20 tries): xdpw, activated by the frontend's first proxy call, leaves that
  # call unanswered and the frontend hangs 25 s (D-Bus timeout). Starting xdpw before the
  # frontend, as above, never hung here.
  echo "portals left to D-Bus activation; they exit with the bus"
fi
waitfor "wireplumber registered" 100 sh -c 'pw-cli ls Client 2>/dev/null | grep -qi wireplumber'
echo "sway as $SWAY_USER, the rest as $SVC_USER"
cat "$B/pids"
