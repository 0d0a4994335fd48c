#!/usr/bin/env bash
# Fails when a file includes what its layer must not know: X11 outside src/platform/x11, or
# Qt Widgets in the layers below the windows (base, imaging and the models).
set -u
src=$1
status=0
x11=$(grep -rlE '#\s*include\s*[<"](X11/|xcb/)' "$src" | grep -v "^$src/platform/x11/")
if [ -n "$x11" ]; then echo "X11 headers outside platform/x11: $x11"; status=1; fi
# Model files are the ones a folder adds to orvella_models (or base/imaging).
models=$(cd "$src" && for cm in */CMakeLists.txt; do
  d=$(dirname "$cm")
  tr '\n' ' ' < "$cm" | grep -oE 'target_sources\((orvella_base|orvella_imaging|orvella_models) PRIVATE[^)]*\)' |
    tr ' ' '\n' | grep -E '\.(h|cpp)$' | sed "s|^|$d/|"
done)
for f in $models; do
  if grep -qE '#\s*include\s*[<"](QtWidgets/|QWidget|QDialog|QApplication|QMainWindow|QTextEdit|QLabel)' "$src/$f"; then
    echo "Qt Widgets in a model file: $f"; status=1
  fi
done
exit $status
