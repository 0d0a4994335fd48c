#!/usr/bin/env bash
# Fails when a file includes what its layer must not know: X11 outside src/platform/x11, Qt
# Widgets in the layers below the windows, or a project header of a layer its own may not use.
# A file's layer is the library its folder's CMakeLists adds it to.
set -u
src=$1
status=0
x11=$(grep -rlE '#\s*include\s*[<"](X11/|xcb/)' "$src" | grep -v "^$src/platform/x11/")
if [ -n "$x11" ]; then echo "X11 headers outside platform/x11: $x11"; status=1; fi

# "layer path" for every file listed in a target_sources(orvella_<layer> ...) call.
files=$(cd "$src" && for cm in $(find . -mindepth 2 -name CMakeLists.txt | sed "s|^\./||"); do
  d=$(dirname "$cm")
  tr '\n' ' ' < "$cm" | grep -oE 'target_sources\(orvella_[a-z]+ PRIVATE[^)]*\)' |
    while read -r call; do
      layer=$(echo "$call" | sed -E 's/target_sources\(orvella_([a-z]+).*/\1/')
      echo "$call" | tr ' ' '\n' | grep -E '\.(h|cpp)\)?$' | tr -d ')' | sed "s|^|$layer $d/|"
    done
done)

# The layers each layer may include, itself among them.
may_use() {
  case $1 in
  base) echo "base" ;;
  imaging) echo "base imaging" ;;
  platform) echo "base platform" ;;
  models) echo "base imaging platform models" ;;
  windows) echo "base imaging platform models windows" ;;
  app) echo "base imaging platform models windows app" ;;
  esac
}

declare -A layer_of
while read -r layer f; do
  [ -n "$f" ] && layer_of[$f]=$layer
done <<< "$files"

while read -r layer f; do
  [ -z "$f" ] && continue
  case $layer in
  base | imaging | platform | models)
    if grep -qE '#\s*include\s*[<"](QtWidgets/|QWidget|QDialog|QApplication|QMainWindow|QTextEdit|QLabel)' "$src/$f"; then
      echo "Qt Widgets in a file of the $layer layer: $f"; status=1
    fi ;;
  esac
  allowed=" $(may_use "$layer") "
  for inc in $(grep -oE '^\s*#\s*include\s*"[^"]+"' "$src/$f" | sed -E 's/.*"([^"]+)"/\1/'); do
    used=${layer_of[$inc]:-}
    if [ -n "$used" ] && [[ $allowed != *" $used "* ]]; then
      echo "$f ($layer) includes $inc ($used)"; status=1
    fi
  done
done <<< "$files"
exit $status
