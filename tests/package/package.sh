#!/usr/bin/env bash
# Installs the build tree into a temporary root and checks what a desktop finds there (the
# program, menu entry, icons, metainfo, manual page) with the validators; then makes the Debian
# package with CPack, has lintian check it, unpacks it with dpkg-deb and runs the program from
# there on the X server.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
id=org.orvella.Orvella

cmake --install "$build" --prefix "$work/root/usr" >/dev/null || fail "cmake --install"
share=$work/root/usr/share
for file in bin/orvella share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/man/man1/orvella.1.gz \
  share/doc/orvella/copyright share/doc/orvella/changelog.gz; do
  [ -s "$work/root/usr/$file" ] || fail "not installed: $file"
done
# The network output's module, which the program loads beside itself.
module() { find "$1/usr/lib" -path '*/orvella/orvella-rtsp.so' | grep -q .; }
module "$work/root" || fail "not installed: the network output's module"
for size in 16 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x$size/apps/$id.png
  [ "$(identify -format %wx%h "$png" 2>/dev/null)" = "${size}x$size" ] || fail "icon $png"
done
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$share/metainfo/$id.metainfo.xml" >"$work/as.txt" 2>&1 ||
  { cat "$work/as.txt"; fail "appstreamcli validate"; }
man -l "$share/man/man1/orvella.1.gz" 2>&1 >/dev/null | grep . && fail "man page warnings"
zcat "$share/man/man1/orvella.1.gz" | groff -man -Tascii -P-cbou 2>/dev/null | grep -q -- '--list-screens' || fail "man page lacks options"

(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.txt" 2>&1) || { cat "$work/cpack.txt"; fail "cpack"; }
deb=$(ls "$work"/deb/orvella_*.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
  fail "no package made"
else
  depends=$(dpkg-deb -f "$deb" Depends)
  for library in libqt6widgets6 libjpeg62-turbo libpng16-16 libexif12 libxcb-composite0 \
      libgstrtspserver gstreamer1.0-plugins-ugly; do
    printf '%s' "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
  done
  printf '%s' "$depends" | grep -qE 'gtest|gmock|xdotool|lintian' && fail "test tools in Depends: $depends"
  lintian --no-tag-display-limit "$deb" >"$work/lintian.txt" 2>&1
  grep '^E:' "$work/lintian.txt" && fail "lintian errors"
  dpkg-deb -x "$deb" "$work/unpacked"
  program=$work/unpacked/usr/bin/orvella
  module "$work/unpacked" || fail "not in the package: the network output's module"
  ldd "$program" | grep libgst && fail "the program links GStreamer, so it cannot start without it"
  [ "$("$program" --version)" = "$("$build/src/app/orvella" --version)" ] || fail "installed --version"
  "$program" --list-screens | grep -qP '^RIGHT\t' || fail "installed --list-screens"
fi

[ $failures -eq 0 ] && echo "install tree, validators, lintian and the installed program all fine"
exit $((failures > 0))
