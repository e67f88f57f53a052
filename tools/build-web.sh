#!/usr/bin/env bash
# Builds QZ Kelvarin for the browser: the web page in build-web/site/ (index.html, the
# program's .js and .wasm, the licence of the font it brings), which any static web host
# serves as it is.
#
#   sudo tools/build-web.sh [BUILD_DIR]     default build-web beside this script's clone
#
# It works in the Debian 13 root that tools/debian-13-root.sh keeps in the cache folder
# (Debian 13's emscripten): the Qt for WebAssembly first (tools/build-web-qt.sh, built once
# into the cache, 15 to 30 minutes), then, inside the root, this tree's tools for the build
# machine (the picture decoder, in BUILD_DIR/host) and the program for the browser (in
# BUILD_DIR/wasm). The clone is only read. Needs root (chroot); run through sudo, the build
# folder then belongs to the user who ran sudo. Prints the page's folder last.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$here/build-web}"

say() { echo "build-web: $*" >&2; }

qt="$("$here/tools/build-web-qt.sh" | tail -n 1)"
if [[ ! -x "$qt/bin/qt-cmake" ]]; then
    say "no Qt for WebAssembly in $qt"
    exit 1
fi
# The Qt's CMake files name the folder it was built for inside the root.
inside_qt="/opt/${qt##*/}"

# shellcheck source=tools/debian-13-root.sh
source "$here/tools/debian-13-root.sh"
d13_init build-web
d13_lock
d13_prepare
# What building this tree needs inside the root: dev.sh's own list.
d13_bind --read-only "$here" /src
d13_step "installing what the build needs" "cd /src && ./dev.sh deps"
# The page's precompressed copies (packaging/web/MakeSite.cmake), and its fonts cut to the
# scripts it shows (app/CMakeLists.txt).
d13_install_packages brotli fonttools
d13_ready
mkdir -p "$out"
d13_bind "$(realpath "$out")" /out
d13_bind --read-only "$qt" "$inside_qt"

started=$SECONDS
d13_step "building the tools for this machine" \
    "cmake -S /src -B /out/host -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF && \
     nice cmake --build /out/host --target kelvarin-decode"
d13_step "building the program for the browser" \
    "EMSDK=$inside_qt/emsdk $inside_qt/bin/qt-cmake -S /src -B /out/wasm -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF -DKELVARIN_HOST_BUILD_DIR=/out/host \
        -DKELVARIN_WEB_SITE_DIR=/out/site && \
     EMSDK=$inside_qt/emsdk nice cmake --build /out/wasm"
if [[ -n "${SUDO_UID:-}" ]]; then
    chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$out"
fi
say "built in $((SECONDS - started)) s: $(du -sh "$out/site" | cut -f1) in $out/site"
echo "$out/site"
