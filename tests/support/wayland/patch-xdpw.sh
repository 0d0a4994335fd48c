#!/bin/sh
# Make a patched COPY of Debian 12's xdg-desktop-portal-wlr 0.7.0-1 that works on a
# GPU-less (WLR_RENDERER=pixman) wlroots compositor. The installed file is not touched.
# This is a measure for the test session only: the program never uses or ships the copy.
#
# Why: in xdpw 0.7.0 ScreenCast.Start fails with
#   "wlroots: unable to receive a valid format from wlr_screencopy"
# because after the first screencopy frame it requires a dmabuf format whenever its
# own portal interface version is >= 3 (it is 4), even though a shm format (XRGB8888)
# was received. wlroots' pixman renderer offers shm only (no /dev/dri, no dmabuf).
# Patch: the 'jbe' after 'cmpl $0x2,0xc0(%rax)' at file offset 0x8032 becomes 'jmp',
# i.e. the dmabuf requirement is skipped; shm-only capture then works.
# Usage: patch-xdpw.sh OUT   (exits non-zero if the binary is not the expected build)
set -eu
IN=/usr/libexec/xdg-desktop-portal-wlr
OUT=$1
SUM=0d42d4419042dc7b2865f8c6c474a92fc7028f26752d6adac01793325685f3c6
echo "$SUM  $IN" | sha256sum -c --quiet - || { echo "unexpected $IN build; not patching" >&2; exit 1; }
mkdir -p "$(dirname "$OUT")"
cp "$IN" "$OUT"
[ "$(od -An -tx1 -j $((0x802b)) -N9 "$OUT" | tr -d " \n")" = 83b8c000000002760a ] || { echo "bytes differ" >&2; exit 1; }
printf '\353' | dd of="$OUT" bs=1 seek=$((0x8032)) conv=notrunc status=none   # 0x76 jbe -> 0xeb jmp
[ "$(od -An -tx1 -j $((0x802b)) -N9 "$OUT" | tr -d " \n")" = 83b8c000000002eb0a ] || { echo "patch failed" >&2; exit 1; }
chmod 755 "$OUT"
echo "$OUT"
