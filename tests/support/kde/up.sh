#!/bin/sh
# Bring up a headless KDE session: D-Bus session bus, PipeWire + WirePlumber, KWin (its virtual
# back end, one 1920x1080 output, software rendering), xdg-desktop-portal + its KDE back end.
#   up.sh        (everything runs as the calling user)
# Then run clients with in-session.sh CMD...; stop with down.sh.
set -eu
HERE=$(dirname "$(readlink -f "$0")")
. "$HERE/env.sh"
. "$HERE/../session.sh"
KDE_PORTAL=/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde
for c in kwin_wayland "$KDE_PORTAL" /usr/libexec/xdg-desktop-portal pipewire wireplumber; do
  command -v "$c" >/dev/null || { echo "missing: $c" >&2; exit 1; }
done
make_session_dirs
mask_services org.freedesktop.portal.Documents org.freedesktop.impl.portal.desktop.wlr \
  org.freedesktop.impl.portal.desktop.gnome org.freedesktop.impl.portal.desktop.gtk
start_bus_and_pipewire

# Debian's kwin_wayland carries a file capability (cap_sys_resource) that a container's bounding
# set may lack, and then it cannot be run; a plain copy can. Its name must still end in
# kwin_wayland, or KWin's own Qt platform plugin refuses to load.
cp "$(command -v kwin_wayland)" "$B/bin/kwin_wayland"
spawn kwin "$B/log/kwin.log" env -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$B/bin/kwin_wayland" \
  --virtual --width 1920 --height 1080 --socket "$WAYLAND_DISPLAY" --no-lockscreen
waitfor "kwin's global shortcuts" 300 bus_has org.kde.kglobalaccel

spawn xdg-desktop-portal-kde "$B/log/xdp-kde.log" "$KDE_PORTAL"
waitfor "portal back end on bus" 100 bus_has org.freedesktop.impl.portal.desktop.kde
spawn xdg-desktop-portal "$B/log/xdp.log" /usr/libexec/xdg-desktop-portal -v
waitfor "portal on bus" 100 bus_has org.freedesktop.portal.Desktop
cat "$B/pids"
