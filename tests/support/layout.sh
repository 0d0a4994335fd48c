# shellcheck shell=sh
# The private directories of a headless session under $WLTEST_BASE, sourced by its env.sh: the
# same layout in every session, so that wayland/down.sh stops any of them.
export WLTEST_TMP=$WLTEST_BASE/tmp
export XDG_RUNTIME_DIR=$WLTEST_BASE/run
export XDG_CONFIG_HOME=$WLTEST_BASE/config
export XDG_DATA_HOME=$WLTEST_BASE/data
export XDG_STATE_HOME=$WLTEST_BASE/state
export XDG_CACHE_HOME=$WLTEST_BASE/cache
export XDG_SESSION_TYPE=wayland
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
export QT_QPA_PLATFORM=wayland
unset DISPLAY SWAYSOCK
