#!/usr/bin/env bash
# Build the static Qt for WebAssembly that the browser build of QZ Kelvarin links: Debian
# 13's own source of qt6-base (Qt 6.8), built with Debian 13's emscripten inside the Debian
# 13 root that tools/debian-13-root.sh keeps (Debian 12's emscripten is too old for any Qt
# 6, and Debian 13's cannot be installed on Debian 12), into a cache folder outside the
# root. A finished build is reused; it is rebuilt only when it is missing or was made from
# another qt6-base source, another emscripten or other options, and a build that was cut
# off goes on from where it stopped.
#
#   sudo tools/build-web-qt.sh            build if needed, print the Qt prefix last
#   sudo tools/build-web-qt.sh --recipe   print the recipe stamp of the Qt it would build (the
#                                         .built-by of a finished one), and build nothing; the
#                                         stamp names the root's packages, so the root is made
#                                         (or brought up to date) first when it is due
#
# The cache is $KELVARIN_CACHE_DIR, else ${XDG_CACHE_HOME:-~/.cache}/qz-kelvarin-build; the
# Qt goes to web-qt-<version> there, and while it is built that folder (and its work
# folder, web-qt-<version>-work) is shown inside the root as /opt/web-qt-<version>, the
# path that the Qt's CMake files name: the Qt is used inside the root, with that folder
# mounted there again. Its emsdk folder stands for the emscripten SDK that Qt's CMake
# files look for (through EMSDK) and leads to Debian's emscripten:
#
#   EMSDK=/opt/web-qt-<version>/emsdk /opt/web-qt-<version>/bin/qt-cmake -S ... -B ... \
#       -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF
#
# (Debian's Qt leaves static plugins, the browser platform plugin among them, out of a
# program unless told otherwise.) The Qt is static, release and optimized for size, single
# threaded (a page then needs no cross-origin isolation from its server), and holds what a
# Widgets program needs: Core, Gui (OpenGL stays on: the browser platform plugin draws with
# it) and Widgets; no zstd (resources are compressed with zlib, which Qt's resource macros
# choose by themselves then). The patches in tools/web-qt-patches/ are applied to Debian's
# source first, in the order of their names: small fixes of Qt's browser platform plugin,
# each written to go upstream, with its reason at its head. The first build is a configure
# of about 6 minutes and then about 1,100 build steps, 20 to 40 minutes on two cores in
# all; its sources (350 MB) and build folder go when it is done; what stays is about 80 MB,
# and the root grows by about 2.2 GB (emscripten, with its clang, binaryen and node).
#
# Needs root (chroot, and debootstrap when the root is missing); installs debootstrap on the
# machine when missing, and emscripten, cmake, ninja-build, dpkg-dev, python3 and qt6-base-dev
# (the host Qt: moc, rcc, uic) inside the root, with a deb-src entry for apt-get source.
# KELVARIN_KEEP_QT_BUILD=1 keeps the work folder after a finished build.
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
# shellcheck source=tools/debian-13-root.sh
source "$here/tools/debian-13-root.sh"

say() { echo "build-web-qt: $*" >&2; }

d13_init build-web-qt
d13_lock
d13_prepare
d13_install_packages emscripten cmake ninja-build dpkg-dev python3 qt6-base-dev
d13_ready

qt_version="$(d13_run "dpkg-query -W -f='\${source:Version}' qt6-base-dev")"
emscripten_version="$(d13_run "dpkg-query -W -f='\${Version}' emscripten")"
upstream="${qt_version#*:}"
upstream="${upstream%%+*}"
upstream="${upstream%%-*}"
prefix="$d13_cache/web-qt-$upstream"
work="$prefix-work"
stamp="$prefix/.built-by"
# The same folders as the root shows them.
inside="/opt/web-qt-$upstream"
inside_work="$inside-work"

# Static, release, single threaded; only Core, Gui and Widgets with the image and text
# libraries Qt brings along. A phone fetches every byte of a page: the widgets, dialogs and
# text formats the program does not use are left out (item views and what needs them, the
# standard dialogs, graphics view, style sheets, ...), and so are the fonts the platform
# plugin would bring (QT_WASM_BUNDLED_FONTS, a patch of ours): the program brings its own,
# cut to the scripts it shows.
qt_options=(
    -xplatform wasm-emscripten -qt-host-path /usr
    -static -release -optimize-size
    -nomake examples -nomake tests
    -no-feature-thread
    -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-dbus -no-feature-testlib -no-feature-vulkan -no-feature-zstd
    -no-feature-itemviews -no-feature-filedialog -no-feature-fontdialog -no-feature-colordialog
    -no-feature-inputdialog -no-feature-wizard -no-feature-errormessage -no-feature-progressdialog
    -no-feature-graphicsview -no-feature-graphicseffect -no-feature-mdiarea -no-feature-dockwidget
    -no-feature-toolbox -no-feature-tabwidget -no-feature-calendarwidget -no-feature-datetimeedit
    -no-feature-dial -no-feature-lcdnumber -no-feature-keysequenceedit -no-feature-splashscreen
    -no-feature-commandlinkbutton -no-feature-splitter -no-feature-textbrowser
    -no-feature-syntaxhighlighter -no-feature-undoview -no-feature-style-stylesheet
    -no-feature-statusbar -no-feature-sizegrip -no-feature-toolbar
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-undocommand -no-feature-movie
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
)
cmake_options=(-G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DQT_WASM_BUNDLED_FONTS=)
# Qt reads the SDK's layout from EMSDK/.emscripten; Debian's emscripten is no SDK, so a
# small folder in the prefix plays one.
emsdk_file="EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'"
# Our patches to Qt, in the order they are applied.
patches=()
while IFS= read -r patch; do
    patches+=("$patch")
done < <(find "$here/tools/web-qt-patches" -maxdepth 1 -name '*.patch' | LC_ALL=C sort)
# What the cached build was made from: a change to any of it (a patch's text included)
# rebuilds.
recipe="$( {
    printf '%s\n' "$qt_version" "$emscripten_version" "$inside" "${qt_options[*]}" "${cmake_options[*]}" "$emsdk_file"
    ((${#patches[@]} == 0)) || cat "${patches[@]}"
} | sha256sum | cut -c1-16)"
if ((print_recipe)); then
    echo "$recipe"
    exit 0
fi

finish() {
    say "inside the root ($d13_root) the Qt is $inside, with EMSDK=$inside/emsdk"
    echo "$prefix"
}

if [[ -f "$stamp" && "$(cat "$stamp")" == "$recipe" ]]; then
    say "reusing the Qt for WebAssembly in $prefix"
    finish
    exit 0
fi

started=$SECONDS
# The work folder belongs to one recipe. A build that was cut off (killed, a time limit)
# leaves it behind, and the next run with the same recipe goes on from where it stopped:
# the sources are kept, a finished configure is kept, and ninja builds only what is left.
# A work folder of another recipe is removed, and so is the Qt it was building.
if [[ -f "$work/.recipe" && "$(cat "$work/.recipe")" == "$recipe" ]]; then
    say "continuing the cut-off build in $work"
else
    rm -rf "$prefix" "$work"
    mkdir -p "$work"
    echo "$recipe" >"$work/.recipe"
fi
say "building Qt $upstream for WebAssembly (qt6-base $qt_version, emscripten $emscripten_version) into $prefix"
say "a whole build takes 20 to 40 minutes on two cores"
mkdir -p "$prefix/emsdk/upstream"
ln -sfn /usr/share/emscripten "$prefix/emsdk/upstream/emscripten"
echo "$emsdk_file" >"$prefix/emsdk/.emscripten"
d13_bind "$prefix" "$inside"
d13_bind "$work" "$inside_work"

# Debian's source package, Debian's patches applied (dpkg-source -x). apt-get source needs
# a deb-src entry in the root (from the mirror the root was made from), and warns that it
# fetches as root when the folder is not _apt's: harmless.
if [[ ! -f "$work/.sources-unpacked" ]]; then
    find "$work" -mindepth 1 -maxdepth 1 ! -name .recipe -exec rm -rf {} +
    if ! d13_run "apt-get indextargets --format '\$(CREATED_BY)' | grep -qx Sources"; then
        uri="$(awk '$1 == "deb" { print $2; exit }' "$d13_root/etc/apt/sources.list" 2>/dev/null || true)"
        uri="${uri:-$d13_mirror}"
        say "adding a deb-src entry in the root ($uri $d13_suite)"
        d13_step "adding a deb-src entry in the root" \
            "echo 'deb-src $uri $d13_suite main' >/etc/apt/sources.list.d/kelvarin-deb-src.list && apt-get update -q"
    fi
    d13_run "cd $inside_work && apt-get source -q qt6-base=$qt_version" >"$work/source.log" 2>&1 || {
        cat "$work/source.log" >&2
        say "apt-get source qt6-base=$qt_version failed in the root"
        exit 1
    }
    qt_src="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' -printf '%f\n' | head -n1)"
    # Applied inside the root, whose dpkg-dev brings patch.
    mkdir -p "$work/patches"
    for patch in "${patches[@]}"; do
        say "applying ${patch##*/}"
        cp "$patch" "$work/patches/"
        d13_run "patch -d $inside_work/$qt_src -p1 --forward --quiet <$inside_work/patches/${patch##*/}" >&2 || {
            say "${patch##*/} does not apply to qt6-base $qt_version"
            exit 1
        }
    done
    touch "$work/.sources-unpacked"
fi
qt_src="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' -printf '%f\n' | head -n1)"
if [[ -z "$qt_src" ]]; then
    say "no qt6-base source folder in $work"
    exit 1
fi

# Configure once; one that was cut off starts again from an empty folder.
if [[ ! -f "$work/qt-build/.configured" ]]; then
    rm -rf "$work/qt-build"
    mkdir -p "$work/qt-build"
    d13_run "cd $inside_work/qt-build && export EMSDK=$inside/emsdk && nice $inside_work/$qt_src/configure \
        -prefix $inside ${qt_options[*]} -- ${cmake_options[*]}" >&2
    touch "$work/qt-build/.configured"
fi
d13_run "cd $inside_work/qt-build && export EMSDK=$inside/emsdk && nice cmake --build . --parallel $(nproc)" >&2
d13_run "cd $inside_work/qt-build && cmake --install ." >&2

echo "$recipe" >"$stamp"
if [[ "${KELVARIN_KEEP_QT_BUILD:-0}" != 1 ]]; then
    # Unmounted first, so that the root keeps no trace of it.
    d13_release
    rm -rf "$work"
    rmdir "$d13_root$inside_work" 2>/dev/null || true
fi
say "built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
finish
