# shellcheck shell=sh
# Source this file: . scripts/env.sh      (scripts/in-session.sh does it for you)
# The private, throw-away headless Wayland session of the Wayland tests.
export WLTEST_BASE=${WLTEST_BASE:-/tmp/orvella-wayland}
# Who runs everything except sway (sway refuses to run as root):
#   root - dbus, pipewire, portals and the programs under test run as root (CI default)
#   user - they run as $WLTEST_USER too (like a desktop session; also works unprivileged)
export WLTEST_AS=${WLTEST_AS:-root}
export WLTEST_USER=${WLTEST_USER:-wltest}
export WLTEST_TMP=$WLTEST_BASE/tmp        # scratch space writable by root and the test user
export XDG_RUNTIME_DIR=$WLTEST_BASE/run
export XDG_CONFIG_HOME=$WLTEST_BASE/config
export XDG_DATA_HOME=$WLTEST_BASE/data
export XDG_STATE_HOME=$WLTEST_BASE/state
export XDG_CACHE_HOME=$WLTEST_BASE/cache
export XDG_CURRENT_DESKTOP=sway
export XDG_SESSION_TYPE=wayland
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
# sway gets its own runtime dir (owned by $WLTEST_USER); clients find it by absolute path
export WLTEST_SWAY_RUNTIME=$WLTEST_BASE/sway-run
export WAYLAND_DISPLAY=$WLTEST_SWAY_RUNTIME/wayland-1
export SWAYSOCK=$WLTEST_SWAY_RUNTIME/sway-ipc.sock
# Qt clients go native Wayland
export QT_QPA_PLATFORM=wayland
unset DISPLAY
