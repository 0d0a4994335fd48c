# shellcheck shell=sh
# Source this file (in-session.sh does it for you): the private, throw-away headless GNOME
# session of the GNOME tests. Everything in it runs as the calling user.
# The same layout as the sway session's, so that ../wayland/down.sh stops this one too.
export WLTEST_BASE=${WLTEST_BASE:-/tmp/orvella-gnome}
export WLTEST_TMP=$WLTEST_BASE/tmp
export XDG_RUNTIME_DIR=$WLTEST_BASE/run
export XDG_CONFIG_HOME=$WLTEST_BASE/config
export XDG_DATA_HOME=$WLTEST_BASE/data
export XDG_STATE_HOME=$WLTEST_BASE/state
export XDG_CACHE_HOME=$WLTEST_BASE/cache
# xdg-desktop-portal picks GNOME's back end by this name.
export XDG_CURRENT_DESKTOP=GNOME
export XDG_SESSION_TYPE=wayland
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
# The shell looks for the login manager on the system bus wherever systemd's run-time files
# exist; a private bus of its own, where nobody answers, keeps it from failing to start.
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/system-bus
# Settings kept in memory: nothing touches the user's own.
export GSETTINGS_BACKEND=memory
export WAYLAND_DISPLAY=wayland-0
export QT_QPA_PLATFORM=wayland
unset DISPLAY
