#!/usr/bin/env bash
# Runs a command on a two-monitor X server of its own, for tests that add and remove monitors
# and so must not disturb the tests that share the main one.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/xserver
. "$here/../../scripts/xserver"
# A display number of its own, away from the main server and from a parallel run of this script.
ORVELLA_XSERVER_FIRST=$((200 + RANDOM % 700)) orvella_xserver_start
"$@"
