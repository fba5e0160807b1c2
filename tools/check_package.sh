#!/usr/bin/env bash
# Builds the Debian package in BUILD (a release build folder, made if missing) and checks what a
# family's computer would get: the menu entry, the software centre's listing, lintian, no
# maintainer scripts, and the unpacked program playing and checking its installed pack headless.
# Usage: tools/check_package.sh [BUILD]   (default build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}
jobs=$(nproc)
if [ "$jobs" -gt 8 ]; then jobs=8; fi

# Only the program and its libraries; the test suites are built and run elsewhere. With no
# source pack to fall back on, the program below can only play the pack it was installed with.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVO_BUILD_TESTS=OFF \
  -DTALVO_BUILD_BENCH=OFF -DTALVO_SOURCE_PACK= >/dev/null
cmake --build "$build" -j "$jobs"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The menu entry and the listing: hints and infos are printed, an error fails.
desktop-file-validate dist/org.talvo.talvo.desktop
appstreamcli validate --no-net "$build/dist/org.talvo.talvo.metainfo.xml"
# The listing as it is with a screenshot address given: valid, and every picture it names exists.
cmake -DIN=dist/org.talvo.talvo.metainfo.xml.in -DOUT="$scratch/listing.xml" \
  -DURL=https://talvo.example/screenshots/ -P dist/metainfo.cmake
appstreamcli validate --no-net "$scratch/listing.xml"
grep -o 'https://talvo.example/screenshots/[^<]*' "$scratch/listing.xml" | while read -r url; do
  test -f "docs/screenshots/${url##*/}" || { echo "listing names a missing screenshot: $url" >&2; exit 1; }
done

# The icons are the drawing's rendering.
sh tools/make_icons.sh "$scratch/icons"
for png in "$scratch"/icons/*/org.talvo.talvo.png; do
  size=$(basename "$(dirname "$png")")
  cmp "$png" "dist/icons/$size/org.talvo.talvo.png"
done

# One package.
rm -f "$build"/talvo_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/talvo_*.deb)
test "${#debs[@]}" -eq 1
deb=${debs[0]}

# lintian: errors fail; the warnings left are listed in dist/README.md.
lintian --fail-on error "$deb"

# Nothing runs at install or removal (so nothing can touch a user's saved plan).
dpkg-deb --ctrl-tarfile "$deb" | tar -t | sort >"$scratch/control"
printf '%s\n' ./control ./md5sums | diff - "$scratch/control"

# Unpacked into a throwaway root: the program plays its installed pack headless, and the pack
# has no error.
dpkg-deb -x "$deb" "$scratch/root"
mkdir -m 0700 "$scratch/data"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TALVO_DATA_DIR="$scratch/data"
played=$("$scratch/root/usr/bin/talvo" play --frames 60)
grep -q '^talvo play: 60 frames presented' <<<"$played"
"$scratch/root/usr/games/talvo" play --frames 1 >/dev/null
checked=$("$scratch/root/usr/bin/talvo" check "$scratch/root/usr/share/talvo/demo")
echo "$checked"
grep -q ' 0 errors' <<<"$checked"
# The manual reads without a complaint from man.
complaints=$(MANWIDTH=80 man --warnings -l "$scratch/root/usr/share/man/man1/talvo.1.gz" 2>&1 >/dev/null)
test -z "$complaints" || { echo "$complaints" >&2; exit 1; }
echo "package checked: $deb"
