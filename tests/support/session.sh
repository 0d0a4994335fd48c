# shellcheck shell=sh
# Helpers of the headless sessions' up.sh scripts, sourced after the session's env.sh:
# the private directories, starting the session's processes and waiting for them.
B=$WLTEST_BASE
now() { date +%s.%N; }
T0=$(now)
stamp() { awk -v a="$(now)" -v b="$T0" -v d="$1" 'BEGIN { printf "%-28s %6.2fs\n", d, a - b }'; }
waitfor() { # waitfor DESC TIMEOUT_TENTHS TEST...
  d=$1; n=$2; shift 2
  while ! "$@" 2>/dev/null; do n=$((n-1)); [ $n -gt 0 ] || { echo "timeout waiting for $d" >&2; exit 1; }; sleep 0.1; done
  stamp "$d"
}
# The rest is for sessions whose processes all run as the calling user.
bus_has() { busctl --user --no-pager status "$1" >/dev/null 2>&1; }
spawn() { # spawn NAME LOG CMD... : in the background in its own session; the PID goes to $B/pids
  n=$1; l=$2; shift 2
  setsid "$@" > "$l" 2>&1 < /dev/null &
  echo "$n $!" >> "$B/pids"
}
# Makes the session's directories and starts its record of PIDs; refuses a session already up.
make_session_dirs() {
  if [ -e "$B/pids" ]; then echo "already up? run down.sh first ($B/pids exists)" >&2; exit 1; fi
  mkdir -p "$B/log" "$B/bin" "$WLTEST_TMP"
  for d in "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME"; do
    mkdir -p "$d"
  done
  chmod 700 "$XDG_RUNTIME_DIR"
  : > "$B/pids"
}
# Masks D-Bus services the session does not need with session service files that fail at once.
mask_services() { # NAME...
  mkdir -p "$XDG_DATA_HOME/dbus-1/services"
  for name in "$@"; do
    printf '[D-BUS Service]\nName=%s\nExec=/bin/false\n' "$name" \
      > "$XDG_DATA_HOME/dbus-1/services/$name.service"
  done
}
# The session bus, then PipeWire and WirePlumber.
start_bus_and_pipewire() {
  dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --fork --print-pid=1 > "$B/dbus.pid"
  echo "dbus-daemon $(cat "$B/dbus.pid")" >> "$B/pids"
  waitfor "dbus socket" 50 test -S "$XDG_RUNTIME_DIR/bus"
  spawn pipewire "$B/log/pipewire.log" pipewire
  waitfor "pipewire socket" 100 test -S "$XDG_RUNTIME_DIR/pipewire-0"
  spawn wireplumber "$B/log/wireplumber.log" wireplumber
}
