#!/usr/bin/env bash
# Runs the program with no X display: --help and --version answer on standard output with
# status 0, a wrong command line says so on standard error with status 2, and a start without a
# display is refused plainly instead of aborting.
set -u
program=$1
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0

# expect STATUS STDOUT-PATTERN STDERR-PATTERN ARGS...  (patterns are grep -E; "" wants empty)
expect() {
  local status=$1 out_pattern=$2 err_pattern=$3
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$out" 2>"$err"
  local got=$?
  local ok=1
  [ "$got" -eq "$status" ] || ok=0
  if [ -z "$out_pattern" ]; then [ ! -s "$out" ] || ok=0; else grep -qE -e "$out_pattern" "$out" || ok=0; fi
  if [ -z "$err_pattern" ]; then [ ! -s "$err" ] || ok=0; else grep -qE -e "$err_pattern" "$err" || ok=0; fi
  if [ $ok = 0 ]; then
    echo "FAILED: orvella $* -> status $got (want $status)"
    echo "  stdout: $(cat "$out")"
    echo "  stderr: $(cat "$err")"
    failures=$((failures + 1))
  fi
}

expect 0 '^Usage: orvella \[options\]$' '' --help
expect 0 '--list-screens' '' -h
expect 0 '^Orvella [0-9]+\.[0-9]+\.[0-9]+$' '' --version
expect 2 '' "^orvella: Unknown option 'bogus'\.$" --bogus
expect 2 '' '^orvella: The slide list file "/nonexistent/show.vsl" does not exist\.$' \
  --slides /nonexistent/show.vsl --show
expect 2 '' '^orvella: --show needs --slides FILE\.$' --show
expect 1 '' '^orvella: No X display; DISPLAY is not set\.$'
expect 1 '' '^orvella: No X display' --list-screens

[ $failures -eq 0 ] && echo "all command lines answered as expected"
exit $((failures > 0))
