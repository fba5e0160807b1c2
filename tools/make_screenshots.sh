#!/bin/sh
# Pictures of every demo scene for docs/screenshots, drawn headless by the talvo program.
# The screens are shot on their own; the activities through tools/screenshots.script, so each
# shows real content from a flow. usage: sh tools/make_screenshots.sh [TALVO_BINARY]
set -e
cd "$(dirname "$0")/.."
TALVO=${1:-build/debug/talvo}
OUT=docs/screenshots
mkdir -p $OUT
$TALVO shot content/demo SplashScreen $OUT/SplashScreen.png --after 1
for scene in StartScreen CategorySelectionScreen MathSelectionScreen ScienceSelectionScreen EnglishSelectionScreen; do
  $TALVO shot content/demo $scene $OUT/$scene.png --after 0.5
done
$TALVO run content/demo tools/screenshots.script
$TALVO run content/demo tools/screenshots_matching.script
