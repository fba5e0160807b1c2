#!/bin/sh
# Regenerates the demo pack's pictures, voices, effects, music and fonts from tools/lesson_design.py.
# The outputs are committed, so only someone changing the design needs to run this (it needs
# python3, ImageMagick's convert, espeak-ng, oggenc and sox; tools/README.md tells more).
# Every step is byte-reproducible: PNGs carry no time stamps, oggenc gets a fixed serial.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
pack=${1:-"$here/../content/demo"}
lessons="$here/lessons.json"

for tool in python3 convert espeak-ng oggenc sox; do
    command -v "$tool" >/dev/null || { echo "generate_assets: $tool is missing" >&2; exit 1; }
done

python3 "$here/lesson_design.py"
python3 "$here/check_lessons.py" "$lessons"
python3 "$here/emit_records.py"

# Drop pictures that left the design before drawing the current set.
for dir in pictures ui logos backgrounds; do
    rm -rf "$pack/images/$dir"
done
python3 "$here/draw_pictures.py" "$lessons" "$pack"
python3 "$here/make_sounds.py" "$lessons" "$pack" all
# Each activity family's own pictures, voices, records and scenes, found by name like
# build_pack.py finds them (each writes only into its own folders).
for module in "$here"/pack_*.py; do
    python3 "$module" "$pack"
done

fonts=/usr/share/fonts/truetype/andika
mkdir -p "$pack/fonts"
cp "$fonts/Andika-Regular.ttf" "$fonts/Andika-Bold.ttf" "$pack/fonts/"
# The font's licence travels with it (OFL 1.1 asks for that).
if [ -r /usr/share/doc/fonts-sil-andika/copyright ]; then
    cp /usr/share/doc/fonts-sil-andika/copyright "$pack/fonts/Andika-LICENSE.txt"
fi

du -sh "$pack/images" "$pack/audio" "$pack/fonts"
