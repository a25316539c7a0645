#!/usr/bin/env bash
# Draws the program's own pointer and icon files with ImageMagick:
# resources/HAND-M.CUR (hand pointer, hot spot on the finger tip), resources/drag.ico (the
# file list's drag pointer) and resources/quillery.png (the window and desktop icon).
set -euo pipefail
cd "$(dirname "$0")/../resources"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -size 32x32 xc:none -fill white -stroke black -strokewidth 1 \
  -draw "path 'M 11,1 C 13,0 15,1 15,3 L 15,13 L 17,12 C 19,11 21,12 21,14 L 23,13 C 25,12 27,13 27,15 L 29,15 C 30,15 31,17 31,19 L 31,24 C 31,28 28,31 24,31 L 17,31 C 14,31 12,29 10,27 L 3,19 C 2,17 3,15 5,15 C 7,15 8,16 11,19 L 11,3 Z'" \
  -draw "line 17,12 17,20" -draw "line 21,14 21,20" -draw "line 27,15 27,20" \
  "$work/hand.png"
convert "$work/hand.png" "$work/hand.ico"
# A cursor file is an icon file with type 2 and the hot spot where the icon keeps planes
# and bit count.
python3 - "$work/hand.ico" HAND-M.CUR 13 1 <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
struct.pack_into('<H', data, 2, 2)
struct.pack_into('<HH', data, 10, int(sys.argv[3]), int(sys.argv[4]))
open(sys.argv[2], 'wb').write(data)
PY

convert -size 32x32 xc:none -fill white -stroke black -strokewidth 1 \
  -draw "rectangle 8,6 23,25" -draw "line 11,11 20,11" -draw "line 11,15 20,15" -draw "line 11,19 20,19" \
  -fill black -draw "polygon 16,0 12,4 20,4" -draw "polygon 16,31 12,27 20,27" \
  drag.ico

convert -size 64x64 xc:none -fill '#fdfdf8' -stroke '#3a4a6b' -strokewidth 2 \
  -draw "roundrectangle 10,4 50,60 4,4" -stroke '#8892a8' -strokewidth 2 \
  -draw "line 17,18 43,18" -draw "line 17,26 43,26" -draw "line 17,34 36,34" -draw "line 17,42 40,42" \
  -stroke '#7a3b12' -fill '#c8662a' -strokewidth 1 \
  -draw "path 'M 60,6 C 50,12 42,26 38,40 L 36,48 L 40,42 C 50,34 58,20 60,6 Z'" \
  quillery.png
