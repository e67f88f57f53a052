#!/usr/bin/env bash
# Set up a Debian 12 machine, build QZ Kelvarin, then start it or run every test.
#   ./dev.sh run    install what is missing, build, start the program
#   ./dev.sh test   install what is missing, build, run the whole test suite
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${KELVARIN_BUILD_DIR:-$here/build}"

# Everything `./dev.sh run` and `./dev.sh test` need on a minimal Debian 12
# (debootstrap --variant=minbase); tools/check-fresh-debian.sh proves it.
packages=(
    # Build tools and Qt 6; Qt's Linguist tools (lupdate, lrelease) build the
    # Hindi catalogue; libjpeg reads the pictures' coefficients at build time.
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    qt6-tools-dev qt6-l10n-tools libjpeg-dev
    # The fonts the pictures and windows use (Noto Sans Devanagari for Hindi; the
    # package brings Lohit Devanagari, and the Hindi tests run with each), and what
    # the program needs at run time (xdg-open for the browser).
    fonts-noto-core fonts-lohit-deva fonts-dejavu-core
    xdg-utils
    # End-to-end tests: a real X server, a window manager, xdotool to drive it and
    # xmodmap to put the one non-ASCII letter they type on a key of its own.
    xvfb xauth xdotool openbox x11-xserver-utils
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

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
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

case "${1:-}" in
run)
    install_missing
    configure_and_build
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
        echo "No display found: built $build/app/qz-kelvarin; start it from a desktop session." >&2
        exit 0
    fi
    exec "$build/app/qz-kelvarin"
    ;;
test)
    install_missing
    configure_and_build
    cd "$build"
    ctest --output-on-failure --timeout 600
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
