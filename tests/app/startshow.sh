#!/usr/bin/env bash
# On the two-monitor X server: --list-screens names both monitors, --slides FILE --show puts the
# first slide on the audience monitor (the secondary one, or the one --audience names), and an
# unknown audience screen is refused with status 2.
set -u
program=$1
workdir=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$workdir"
}
trap cleanup EXIT
cd "$workdir"
export XDG_CONFIG_HOME="$workdir/config"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

screens=$("$program" --list-screens)
status=$?
[ $status -eq 0 ] || fail "--list-screens ended with status $status"
printf '%s\n' "$screens" | grep -qP '^LEFT\t-\t-\t1920x1080\t0,0\tprimary$' || fail "no LEFT line in: $screens"
printf '%s\n' "$screens" | grep -qP '^RIGHT\t-\t-\t1280x720\t1920,0$' || fail "no RIGHT line in: $screens"

unknown=$("$program" --audience NOPE 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || fail "--audience NOPE ended with status $status"
printf '%s\n' "$unknown" | grep -q '^orvella: There is no screen named "NOPE"' || fail "message: $unknown"

colour='#1E90C8'
convert -size 1280x720 "xc:$colour" slide.png
printf '1\r\n4\r\n%s\r\n' "$workdir/slide.png" >show.vsl

pixel() { # x y: the screen's colour there as #RRGGBB
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -oE '#[0-9A-F]{6}' | head -1
}

# audience arguments | centre of the audience monitor | centre of the other monitor
while IFS='|' read -r audience at other; do
  # shellcheck disable=SC2086 # the audience arguments are one word each or none
  "$program" --settings "$workdir/Orvella.cfg" --slides show.vsl --show $audience &
  pid=$!
  pids+=("$pid")
  seen=""
  for _ in $(seq 1 30); do # each look takes most of a second
    seen=$(pixel $at)
    [ "$seen" = "$colour" ] && break
    sleep 0.2
  done
  [ "$seen" = "$colour" ] || fail "args '$audience': the audience monitor shows $seen at $at, not the slide"
  seen=$(pixel $other)
  [ "$seen" != "$colour" ] || fail "args '$audience': the slide is also on the other monitor at $other"
  kill "$pid"
  wait "$pid" 2>/dev/null
done <<'CASES'
|2560 360|960 540
--audience RIGHT|2560 360|960 540
--audience LEFT|960 540|2560 360
CASES

[ $failures -eq 0 ] && echo "screens listed and the slide show started on the audience monitor"
exit $((failures > 0))
