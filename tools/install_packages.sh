#!/usr/bin/env sh
# The Debian packages the build, the tests and the program need (quick when they are there).
# Extras, any of them together: `tools/install_packages.sh --assets --bench --authoring`.
#   --assets     making the demo pack's voices (tools/make_sounds.py, tools/pack_*.py)
#   --bench      tools/bench_first_paint.py (the programs it compares with and its X client library),
#                and a sound server with a null sink for measuring sound wakeups (docs/performance.md)
#   --authoring  everything that makes content (tools/generate_assets.sh: voices, sounds, pictures)
set -eu
extras=""
for option in "$@"; do
  case "$option" in
    --assets) extras="$extras espeak-ng vorbis-tools" ;;
    --bench) extras="$extras mesa-utils love python3-xlib pulseaudio" ;;
    --authoring) extras="$extras espeak-ng vorbis-tools sox imagemagick" ;;
    -h | --help)
      echo "usage: tools/install_packages.sh [--assets] [--bench] [--authoring]"
      exit 0
      ;;
    *)
      echo "install_packages.sh: unknown option $option (try --help)" >&2
      exit 2
      ;;
  esac
done
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if [ -z "${TALVO_SKIP_APT_UPDATE:-}" ]; then $SUDO apt-get update -qq; fi
# shellcheck disable=SC2086 # $extras is a list of package names
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq \
  build-essential cmake ninja-build pkg-config \
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libx11-dev libasound2-dev libutf8proc-dev nlohmann-json3-dev libstb-dev libpng-dev libdeflate-dev \
  libvorbis-dev libfreetype-dev libtomlplusplus-dev libespeak-ng-dev \
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev \
  fonts-sil-andika fonts-dejavu-core xvfb xauth python3 python3-pyflakes time \
  dpkg-dev file lintian desktop-file-utils appstream librsvg2-bin man-db $extras >/dev/null
