# shellcheck shell=sh
# Source this file (in-session.sh does it for you): the private, throw-away headless GNOME
# session of the GNOME tests. Everything in it runs as the calling user.
export WLTEST_BASE=${WLTEST_BASE:-/tmp/orvella-gnome}
# HERE is the session's folder, set by the script that sources this file.
. "$HERE/../layout.sh"
# xdg-desktop-portal picks GNOME's back end by this name.
export XDG_CURRENT_DESKTOP=GNOME
# The shell looks for the login manager on the system bus wherever systemd's run-time files
# exist; a private bus of its own, where nobody answers, keeps it from failing to start.
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/system-bus
# Settings kept in memory: nothing touches the user's own.
export GSETTINGS_BACKEND=memory
export WAYLAND_DISPLAY=wayland-0
