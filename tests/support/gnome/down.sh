#!/bin/sh
# Stops what up.sh started, as the sway session's down.sh does (the same layout).
HERE=$(dirname "$(readlink -f "$0")")
export WLTEST_BASE=${WLTEST_BASE:-/tmp/orvella-gnome}
exec "$HERE/../wayland/down.sh"
