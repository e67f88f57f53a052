#!/usr/bin/env bash
# Set up a Debian 12 or 13 machine, build QZ Kelvarin, then start it or run every test.
#   ./dev.sh run      install what building and starting needs, build, start the program
#   ./dev.sh test     install that and the test tools, build, run the whole test suite
#   ./dev.sh deps     install everything `test` needs, nothing else
#   ./dev.sh windows  install what is missing, cross-build the Windows program and its
#                     installer, and run the Windows tests under Wine
#   ./dev.sh web      build the program for the browser, as a web page in build-web/site/
#                     (in a Debian 13 root, through sudo when not root), and test it in
#                     headless Chromium; with --serve, serve it on http://localhost:8000/
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${KELVARIN_BUILD_DIR:-$here/build}"
windows_build="${KELVARIN_WINDOWS_BUILD_DIR:-$here/build-windows}"
web_build="${KELVARIN_WEB_BUILD_DIR:-$here/build-web}"

# What `./dev.sh run` needs on a minimal Debian 12 or 13 (debootstrap --variant=minbase) to
# build the program and start it, and nothing more; tools/check-fresh-debian.sh proves it.
run_packages=(
    # Build tools and Qt 6; Qt's Linguist tools (lupdate, lrelease) build the
    # Hindi catalogue.
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    qt6-tools-dev qt6-l10n-tools
    # What the program needs at run time, as its Debian package brings it: the window font,
    # a Devanagari font for Hindi, xdg-open for the browser, and Qt's Wayland plugin so that
    # it runs natively on a Wayland desktop.
    fonts-dejavu-core fonts-lohit-deva xdg-utils qt6-wayland
)

# What `./dev.sh test` needs besides.
test_packages=(
    # The pictures are drawn with Noto Sans Devanagari, and the Hindi tests run once with
    # each Devanagari font the package may meet (Noto and Lohit).
    fonts-noto-core
    # End-to-end tests: a real X server, a window manager, xdotool to drive it and
    # xmodmap to put the one non-ASCII letter they type on a key of its own.
    xvfb xauth xdotool openbox x11-xserver-utils
    # The Wayland end-to-end test: weston and sway inside that X server.
    weston sway
    # Accessibility checks: the AT-SPI bus on a D-Bus session, read from Python.
    dbus at-spi2-core python3-pyatspi
    # The screen-reader test: Orca itself, speaking through speech-dispatcher with espeak-ng.
    orca speech-dispatcher speech-dispatcher-espeak-ng
    # The referral test reads addresses back with PHP's own parse_str.
    php-cli
    # The end-to-end reminder runs the real program on a fixed date.
    faketime
    # The packaging tests: desktop file and metainfo validators, xprop for
    # WM_CLASS, `file` for CPack's library dependencies, lintian on the .deb.
    desktop-file-utils appstream x11-utils file lintian
    # The format check of the C++ sources.
    clang-format
)

# What `./dev.sh windows` needs besides: the MinGW-w64 cross compiler, Debian's source of Qt
# (dpkg-dev unpacks it), Wine with its own fonts (Tahoma for menus and message boxes), NSIS for
# the installer, and the tools of the Wine tests (xprop reads the window states).
windows_packages=(
    g++-mingw-w64-x86-64-posix dpkg-dev
    # Wine, with the host locales' sources from which the tests compile English and Hindi
    wine wine64 fonts-wine locales
    nsis
    xvfb xauth xdotool openbox x11-utils php-cli
)

# What `./dev.sh web` needs on this machine besides: the web page's test (tst_web, which then
# runs with the others) drives it in headless Chromium through Selenium, and --serve serves
# it with Python's web server. The build itself happens in the Debian 13 root.
web_packages=(
    python3 chromium chromium-driver python3-selenium
    # The browser test draws the desktop program's Hindi windows in Noto Sans Devanagari,
    # the font the page brings, to compare them with the page's.
    fonts-noto-core
)

install_missing() {
    local missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

configure_and_build() {
    local werror=OFF
    if [[ "${CI:-}" == "true" ]]; then
        werror=ON
    fi
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARIN_WERROR="$werror"
    cmake --build "$build" --parallel "$(nproc)"
}

# apt-get source, which tools/build-windows-qt.sh runs, needs a deb-src entry.
ensure_source_entry() {
    if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
        return
    fi
    local suite list=/etc/apt/sources.list.d/kelvarin-deb-src.sources
    suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    echo "Adding a deb-src entry for apt-get source ($list, suite $suite)"
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "${KELVARIN_DEBIAN_MIRROR:-http://deb.debian.org/debian}" "$suite" "$suite" | "${sudo[@]}" tee "$list" >/dev/null
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
}

windows() {
    install_missing "${run_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}"
    ensure_source_entry
    local werror=OFF
    if [[ "${CI:-}" == "true" ]]; then
        werror=ON
    fi
    # The static Qt for Windows, from the cache (built there first when missing).
    local qt
    qt="$("$here/tools/build-windows-qt.sh" | tail -n 1)"
    # The picture decoder, the icon maker and the Wine test driver run on this machine: they
    # come from the Linux build.
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARIN_WERROR="$werror"
    cmake --build "$build" --parallel "$(nproc)" --target windows_host_tools
    cmake -S "$here" -B "$windows_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
        -DKELVARIN_HOST_BUILD_DIR="$build" -DKELVARIN_WERROR="$werror"
    cmake --build "$windows_build" --parallel "$(nproc)"
    (cd "$windows_build" && cpack -G NSIS >/dev/null)
    ctest --test-dir "$windows_build" --output-on-failure --timeout 1200
    # Qt's project set-up puts a Windows build's executables at the top of the build folder.
    local exe="$windows_build/qz-kelvarin.exe"
    local installer
    installer="$(ls "$windows_build"/qz-kelvarin-*-win64.exe)"
    if [[ ! -f "$exe" || ! -f "$installer" ]]; then
        echo "The Windows build did not make $exe and its installer." >&2
        exit 1
    fi
    echo "Windows program:   $exe ($(stat -c %s "$exe") bytes)"
    echo "Windows installer: $installer ($(stat -c %s "$installer") bytes)"
}

web() {
    install_missing "${run_packages[@]}" "${web_packages[@]}"
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    local site
    site="$("${sudo[@]}" "$here/tools/build-web.sh" "$web_build" | tail -n 1)"
    # The browser test compares the page's windows with the desktop program's offscreen
    # pictures (kelvarin-window-shots, from the Linux build).
    local werror=OFF
    if [[ "${CI:-}" == "true" ]]; then
        werror=ON
    fi
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARIN_WERROR="$werror" \
        -DKELVARIN_WEB_SITE="$site"
    cmake --build "$build" --parallel "$(nproc)" --target kelvarin-window-shots
    KELVARIN_WEB_REQUIRED=1 ctest --test-dir "$build" -R '^tst_web$' --output-on-failure --timeout 600
    echo "Web page: $site ($(du -sh "$site" | cut -f1))"
    if [[ "${1:-}" == --serve ]]; then
        echo "Serving it on http://localhost:8000/ (Ctrl+C ends)"
        exec python3 -m http.server --bind 127.0.0.1 --directory "$site" 8000
    fi
}

case "${1:-}" in
deps)
    install_missing "${run_packages[@]}" "${test_packages[@]}"
    ;;
run)
    install_missing "${run_packages[@]}"
    configure_and_build
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
        echo "No display found: built $build/app/qz-kelvarin; start it from a desktop session." >&2
        exit 0
    fi
    exec "$build/app/qz-kelvarin"
    ;;
test)
    install_missing "${run_packages[@]}" "${test_packages[@]}"
    configure_and_build
    cd "$build"
    ctest --output-on-failure --timeout 600
    ;;
windows)
    windows
    ;;
web)
    web "${2:-}"
    ;;
*)
    echo "usage: $0 run|test|deps|windows|web [--serve]" >&2
    exit 2
    ;;
esac
