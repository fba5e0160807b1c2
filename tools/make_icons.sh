#!/usr/bin/env sh
# Renders the program's icon (dist/icons/org.talvo.talvo.svg) at the hicolor theme's usual sizes,
# into OUT/NxN/ (OUT is dist/icons unless named). The PNGs are committed, so a build never needs
# the renderer; .ci/run renders them into a throwaway folder and compares.
set -eu
cd "$(dirname "$0")/.."
out=${1:-dist/icons}
for size in 16 22 24 32 48 64 128 256 512; do
  mkdir -p "$out/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" dist/icons/org.talvo.talvo.svg -o "$out/${size}x${size}/org.talvo.talvo.png"
done
