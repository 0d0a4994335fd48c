#!/usr/bin/env bash
# The layer check itself: a small tree passes, and each planted wrong-way include fails it.
set -u
check=$(dirname "$0")/check-layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

plant() { # the tree: a base header, a platform header, a model and a window
  rm -rf "$tree/src" && mkdir -p "$tree/src/base" "$tree/src/platform" "$tree/src/thing"
  printf 'target_sources(orvella_base PRIVATE\n  util.h)\n' > "$tree/src/base/CMakeLists.txt"
  printf 'target_sources(orvella_platform PRIVATE grab.h)\n' > "$tree/src/platform/CMakeLists.txt"
  printf 'target_sources(orvella_models PRIVATE model.h)\ntarget_sources(orvella_windows PRIVATE\n  view.cpp view.h)\n' \
    > "$tree/src/thing/CMakeLists.txt"
  echo '#pragma once' > "$tree/src/base/util.h"
  echo '#include "base/util.h"' > "$tree/src/platform/grab.h"
  printf '#include "base/util.h"\n#include "platform/grab.h"\n#include <QImage>\n' > "$tree/src/thing/model.h"
  printf '#include "thing/model.h"\n#include <QWidget>\n' > "$tree/src/thing/view.h"
  echo '#include "thing/view.h"' > "$tree/src/thing/view.cpp"
}

expect() { # expect pass|fail "what was planted"
  if bash "$check" "$tree/src" > "$tree/out" 2>&1; then result=pass; else result=fail; fi
  if [ "$result" != "$1" ]; then
    echo "FAIL: $2: the check says $result, expected $1"; cat "$tree/out"; failures=$((failures + 1))
  fi
}

plant; expect pass "a tree whose includes go down"
plant; echo '#include "thing/view.h"' >> "$tree/src/thing/model.h"; expect fail "a model including a window"
plant; echo '#include "thing/model.h"' >> "$tree/src/platform/grab.h"; expect fail "the platform including a model"
plant; echo '#include "platform/grab.h"' >> "$tree/src/base/util.h"; expect fail "base including the platform"
plant; echo '#include <QDialog>' >> "$tree/src/thing/model.h"; expect fail "Qt Widgets in a model"
plant; mkdir -p "$tree/src/platform/x11"; echo '#include <xcb/xcb.h>' >> "$tree/src/thing/view.cpp"
expect fail "X11 outside the platform's x11 folder"
exit $((failures > 0))
