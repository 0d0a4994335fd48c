#!/usr/bin/env bash
# Installs the build tree into a temporary root and checks what a desktop finds there (the
# program, menu entry, icons, metainfo, manual page) with the validators; then makes the Debian
# packages with CPack (the program, and the network output's module apart), has lintian check
# them, unpacks them with dpkg-deb and runs the program from there on the X server.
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
module() { find "$1/usr/lib" -path '*/orvella/orvella-rtsp.so' 2>/dev/null | grep -q .; }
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
rtsp=$(ls "$work"/deb/orvella-rtsp_*.deb 2>/dev/null | head -n 1)
# Whether a package's field lists every one of the names that follow.
lists() {
  local deb=$1 field=$2 value
  shift 2
  value=$(dpkg-deb -f "$deb" "$field")
  for name in "$@"; do
    printf '%s' "$value" | grep -q "$name" || fail "$(basename "$deb"): $field lacks $name: $value"
  done
}
# Runs the unpacked program from a scratch folder with the network output on, and sets `said` to
# the codec that ffprobe finds in its stream: empty when the output could not start. Fails when
# the program did not keep running.
viewed() {
  local run=$work/run$1 port=$((20000 + RANDOM % 20000)) pid
  mkdir -p "$run"
  printf '[NetworkOutput]\r\nEnabled=1\r\nPort=%s\r\n' "$port" >"$run/Orvella.cfg"
  (cd "$run" && exec "$program") >"$run/out.txt" 2>&1 &
  pid=$!
  for _ in $(seq 40); do # listening, in the kernel's table of TCP sockets
    grep -qi ":$(printf %04X "$port") 00000000:0000 0A" /proc/net/tcp && break
    sleep 0.25
  done
  # A viewer that comes as soon as the port listens gets the stream: the output starts once.
  said=$(timeout 30 ffprobe -v error -rtsp_transport tcp -select_streams v:0 -show_entries \
    stream=codec_name -of default=noprint_wrappers=1 "rtsp://127.0.0.1:$port/audience" 2>/dev/null)
  kill "$pid" 2>/dev/null || fail "the unpacked program ended: $(cat "$run/out.txt")"
  wait "$pid" 2>/dev/null
}
if [ -z "$deb" ] || [ -z "$rtsp" ]; then
  fail "not both packages made: $(ls "$work"/deb)"
else
  lists "$deb" Depends libqt6widgets6 libjpeg62-turbo libpng16-16 libexif12 libxcb-composite0
  lists "$deb" Recommends orvella-rtsp
  dpkg-deb -f "$deb" Depends | grep -qE 'gtest|gmock|xdotool|lintian' && fail "test tools in Depends"
  # The program installs without GStreamer: only the network output's package needs it.
  dpkg-deb -f "$deb" Depends | grep gst && fail "the program's package depends on GStreamer"
  lists "$rtsp" Depends "orvella (= $(dpkg-deb -f "$deb" Version))" libgstrtspserver \
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly
  for package in "$deb" "$rtsp"; do
    lintian --no-tag-display-limit "$package" >"$work/lintian.txt" 2>&1
    grep '^E:' "$work/lintian.txt" && fail "lintian errors in $(basename "$package")"
  done
  dpkg-deb -x "$deb" "$work/unpacked"
  program=$work/unpacked/usr/bin/orvella
  module "$work/unpacked" && fail "the program's package holds the network output's module"
  ldd "$program" | grep libgst && fail "the program links GStreamer, so it cannot start without it"
  [ "$("$program" --version)" = "$("$build/src/app/orvella" --version)" ] || fail "installed --version"
  "$program" --list-screens | grep -qP '^RIGHT\t' || fail "installed --list-screens"
  viewed alone
  [ -z "$said" ] || fail "a stream without the network output's package: $said"
  dpkg-deb -x "$rtsp" "$work/unpacked"
  module "$work/unpacked" || fail "not in the network output's package: its module"
  viewed withrtsp
  [ "$said" = codec_name=h264 ] || fail "the network output's package gives no stream: $said"
fi

[ $failures -eq 0 ] && echo "install tree, validators, lintian and the installed program all fine"
exit $((failures > 0))
