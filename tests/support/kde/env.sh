# shellcheck shell=sh
# Source this file (in-session.sh does it for you): the private, throw-away headless KDE session
# of the KDE tests. Everything in it runs as the calling user.
export WLTEST_BASE=${WLTEST_BASE:-/tmp/orvella-kde}
# HERE is the session's folder, set by the script that sources this file.
. "$HERE/../layout.sh"
# xdg-desktop-portal picks KDE's back end by this name.
export XDG_CURRENT_DESKTOP=KDE
export KDE_FULL_SESSION=true
export KDE_SESSION_VERSION=5
export WAYLAND_DISPLAY=wayland-kde
