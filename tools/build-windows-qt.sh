#!/usr/bin/env bash
# Build the static Qt for Windows that the Windows build of QZ Kelvarin links,
# from Debian's own source of qt6-base, with Debian's MinGW-w64, into a cache
# folder outside the clone. A finished build is reused; it is rebuilt only when
# it is missing or was made with other options or another toolchain, and a build
# that was cut off goes on from where it stopped.
#
#   tools/build-windows-qt.sh          build if needed, print the Qt prefix last
#   tools/build-windows-qt.sh --recipe print the recipe stamp of the Qt it would build (the
#                                      .built-by of a finished one), and build nothing
#
# The cache is $KELVARIN_CACHE_DIR, else ${XDG_CACHE_HOME:-~/.cache}/qz-kelvarin-build (not
# .../qz-kelvarin, the program's own lock folder on machines without /run/user/<uid>).
# The Qt is the host's own version (its moc, rcc and uic serve the cross build),
# with zstd (libzstd, also from Debian's source) so that compressed resources can
# be read. The first build is 1,046 build steps, an hour or more on two cores; it
# needs about 2.5 GB of disk while it runs; what stays in the cache is about 110 MB.
# Needs: a deb-src entry for apt-get source (./dev.sh windows adds one), and
# cmake, ninja-build, dpkg-dev, g++-mingw-w64-x86-64-posix.
set -euo pipefail

print_recipe=0
case "${1:-}" in
--recipe) print_recipe=1 ;;
"") ;;
*)
    echo "usage: $0 [--recipe]" >&2
    exit 2
    ;;
esac

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
toolchain="$here/cmake/mingw-w64-x86_64.cmake"
cache="${KELVARIN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/qz-kelvarin-build}"

host_qt="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)"
if [[ -z "$host_qt" ]]; then
    echo "build-windows-qt: the host's Qt (qt6-base-dev) is not installed." >&2
    exit 1
fi
upstream="${host_qt#*:}"
upstream="${upstream%%+*}"
upstream="${upstream%%-*}"
prefix="$cache/windows-qt-$upstream"

zstd_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_SHARED=OFF -DZSTD_BUILD_STATIC=ON
    -DZSTD_BUILD_TESTS=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF
)
# Static, release, the bundled image and text libraries; only the modules the
# program and its tests use (Core, Gui, Widgets, Test). Debian's source lacks
# src/3rdparty/wintab, hence no tablet events, and with Direct2D off the
# DirectWrite 3 font database is left out too (Qt's GDI font engine is the
# default on Windows in any case).
qt_options=(
    -xplatform win32-g++ -qt-host-path /usr
    -release -static -static-runtime -optimize-size
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent -no-feature-opengl -no-feature-vulkan
    -no-feature-tabletevent -no-feature-direct2d -no-feature-directwrite3
    -feature-zstd
)
# What the cached build was made from: a change to any of it rebuilds.
recipe="$(printf '%s\n' "$host_qt" "${zstd_options[*]}" "${qt_options[*]}" | cat - "$toolchain" | sha256sum | cut -c1-16)"
work="$cache/windows-qt-$upstream-work"
stamp="$prefix/.built-by"
if ((print_recipe)); then
    echo "$recipe"
    exit 0
fi

# Qt's qt.toolchain.cmake chain-loads the toolchain file that Qt was configured with, by its
# absolute path: a clone that has since moved or gone. The cache keeps a copy of that file next
# to Qt's and names it relative to itself, so that neither the clone nor the cache folder is
# tied to a path. (./dev.sh windows names its own clone's file with QT_CHAINLOAD_TOOLCHAIN_FILE
# in any case.)
detach_from_clone() {
    local qt_toolchain="$prefix/lib/cmake/Qt6/qt.toolchain.cmake"
    cp "$toolchain" "$prefix/lib/cmake/Qt6/mingw-w64-x86_64.cmake"
    sed -i 's|^set(__qt_initially_configured_toolchain_file ".*")$|set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake")|' \
        "$qt_toolchain"
    if ! grep -q '^set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/' "$qt_toolchain"; then
        echo "build-windows-qt: $qt_toolchain does not name its toolchain file as expected" >&2
        exit 1
    fi
    local tied
    tied="$(grep -rIlF -e "$here" "$prefix/lib/cmake" || true)"
    if [[ -n "$tied" ]]; then
        echo "build-windows-qt: the Qt's CMake files still name this clone ($here):" >&2
        echo "$tied" >&2
        exit 1
    fi
}

if [[ -f "$stamp" && "$(cat "$stamp")" == "$recipe" ]]; then
    detach_from_clone
    echo "build-windows-qt: reusing the Qt for Windows in $prefix" >&2
    echo "$prefix"
    exit 0
fi

started=$SECONDS
# The work folder belongs to one recipe. A build that was cut off (killed, a time limit)
# leaves it behind, and the next run with the same recipe goes on from where it stopped:
# the sources and zstd are kept, a finished configure is kept, and ninja builds only what
# is left. A work folder of another recipe is removed, and so is the Qt it was building.
if [[ -f "$work/.recipe" && "$(cat "$work/.recipe")" == "$recipe" ]]; then
    echo "build-windows-qt: continuing the cut-off build in $work" >&2
else
    rm -rf "$prefix" "$work"
    mkdir -p "$work"
    echo "$recipe" >"$work/.recipe"
fi
echo "build-windows-qt: building Qt $upstream for Windows into $prefix" >&2
echo "build-windows-qt: a whole build takes an hour or more on two cores" >&2
cd "$work"

# Debian's source packages, Debian's patches applied (dpkg-source -x). apt-get
# source warns that it fetches as root when the folder is not _apt's: harmless.
if [[ ! -f .sources-unpacked ]]; then
    find "$work" -mindepth 1 -maxdepth 1 ! -name .recipe -exec rm -rf {} +
    apt-get source -q "qt6-base=$host_qt" "libzstd" >source.log 2>&1 || {
        cat source.log >&2
        echo "build-windows-qt: apt-get source failed; is there a deb-src entry?" >&2
        exit 1
    }
    touch .sources-unpacked
fi
qt_src="$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
zstd_src="$(find "$work" -maxdepth 1 -type d -name 'libzstd-*' | head -n1)"

# zstd as a static library, for QtCore's decompression of resources (seconds when done).
cmake -S "$zstd_src/build/cmake" -B "$work/zstd-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${zstd_options[@]}" >&2
cmake --build "$work/zstd-build" --parallel "$(nproc)" >&2
cmake --install "$work/zstd-build" >&2
# Debian's Qt source takes a zstd CMake package to be the shared library
# (force_shared_libzstd.patch); without the package Qt finds the static one by
# its header and file, here and when the program looks for Qt's dependencies.
rm -rf "$prefix/lib/cmake/zstd" "$prefix/lib/pkgconfig/libzstd.pc"

# Configure once; one that was cut off starts again from an empty folder.
if [[ ! -f "$work/qt-build/.configured" ]]; then
    rm -rf "$work/qt-build"
    mkdir -p "$work/qt-build"
    cd "$work/qt-build"
    "$qt_src/configure" -prefix "$prefix" "${qt_options[@]}" \
        -- -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DZSTD_INCLUDE_DIRS="$prefix/include" -DZSTD_LIBRARY_RELEASE="$prefix/lib/libzstd.a" >&2
    touch .configured
fi
cd "$work/qt-build"
cmake --build . --parallel "$(nproc)" >&2
cmake --install . >&2
detach_from_clone

echo "$recipe" >"$stamp"
cd /
if [[ "${KELVARIN_KEEP_QT_BUILD:-0}" != 1 ]]; then
    rm -rf "$work"
fi
echo "build-windows-qt: built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s" >&2
echo "$prefix"
