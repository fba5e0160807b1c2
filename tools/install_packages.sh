#!/usr/bin/env sh
# The Debian packages the build, the tests and the program need (quick when they are there).
set -eu
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if [ -z "${TALVO_SKIP_APT_UPDATE:-}" ]; then $SUDO apt-get update -qq; fi
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq \
  build-essential cmake ninja-build pkg-config \
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libx11-dev libasound2-dev libutf8proc-dev nlohmann-json3-dev libstb-dev libpng-dev \
  libvorbis-dev libfreetype-dev libtomlplusplus-dev libespeak-ng-dev \
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev \
  fonts-sil-andika fonts-dejavu-core xvfb xauth python3 python3-pyflakes time \
  dpkg-dev file lintian desktop-file-utils appstream librsvg2-bin man-db >/dev/null
# Only for making the demo pack's voices (tools/make_sounds.py, tools/pack_*.py):
# `tools/install_packages.sh --assets`.
if [ "${1:-}" = "--assets" ]; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq espeak-ng vorbis-tools >/dev/null
fi
# Only for tools/bench_first_paint.py (the programs it compares with and its X client library) and
# for measuring sound wakeups against a sound server with a null sink (docs/performance.md):
# `tools/install_packages.sh --bench`.
if [ "${1:-}" = "--bench" ]; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq mesa-utils love python3-xlib pulseaudio >/dev/null
fi
# Everything that makes content (tools/generate_assets.sh: voices, sounds, pictures):
# `tools/install_packages.sh --authoring`.
if [ "${1:-}" = "--authoring" ]; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq espeak-ng vorbis-tools sox imagemagick >/dev/null
fi
