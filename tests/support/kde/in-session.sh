#!/bin/sh
# in-session.sh CMD... : run CMD in the headless KDE session's environment (env.sh).
HERE=$(dirname "$(readlink -f "$0")")
. "$HERE/env.sh"
export WLTEST_IN_SESSION=1
exec "$@"
