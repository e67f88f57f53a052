#!/usr/bin/env bash
# Builds this tree with warnings as errors against a newer Qt than Debian 12's 6.4: inside a
# minimal Debian 13 root (Qt 6.8, GCC 14) kept in a cache folder outside the clone, so that
# a header that Qt 6.4 happened to include, or an API that a newer Qt deprecates, is found
# before a Debian 13 user finds it. CI runs it after the Debian 12 suite.
#
#   sudo tools/check-newer-qt.sh            build with -Werror, then run the offscreen tests
#   sudo tools/check-newer-qt.sh --prepare  only make the root ready (CI starts this early, in
#                                           the background, while other stages use the CPU)
#
# The root is made when missing (debootstrap --variant=minbase trixie, then `./dev.sh deps`
# inside it: about 300 MB of packages, 10 to 15 minutes) and reused otherwise; when it is
# older than KELVARIN_ROOT_REFRESH_DAYS days (default 7) it is brought up to date with
# apt-get first. Every run installs what dev.sh's list gained since (`./dev.sh deps`).
# The root is the one tools/debian-13-root.sh keeps for every tool that works in it.
#
# The cache is $KELVARIN_CACHE_DIR, else ${XDG_CACHE_HOME:-~/.cache}/qz-kelvarin-build; the root
# takes about 1.5 GB there. KELVARIN_NEWER_QT_TESTS picks the tests run after the build:
# "offscreen" (the default: every test but those that start the real program, which the
# Debian 12 suite and tools/check-fresh-debian.sh cover), "all", or "none".
# KELVARIN_DEBIAN_MIRROR chooses the Debian mirror (default http://deb.debian.org/debian).
# Needs root (debootstrap, chroot), debootstrap, unshare and findmnt. Exits 0 when the
# build and the tests pass.
set -euo pipefail

prepare_only=0
if [[ "${1:-}" == --prepare ]]; then
    prepare_only=1
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tests="${KELVARIN_NEWER_QT_TESTS:-offscreen}"
started=$SECONDS
# shellcheck source=tools/debian-13-root.sh
source "$here/tools/debian-13-root.sh"

say() { echo "check-newer-qt: $*" >&2; }

case "$tests" in
offscreen | all | none) ;;
*)
    say "KELVARIN_NEWER_QT_TESTS is \"$tests\"; use offscreen, all or none"
    exit 2
    ;;
esac
d13_init check-newer-qt
cache="$d13_cache"
d13_lock
d13_prepare
# The tree to build, read-only: the build folder lives in the root.
d13_bind --read-only "$here" /src
# What dev.sh's list names and the root lacks (the whole list on a new root).
d13_step "installing dev.sh's packages" "cd /src && ./dev.sh deps && apt-get clean"
d13_ready
say "root ready: $(d13_run "dpkg-query -W -f='Qt \${Version}' qt6-base-dev; echo -n ', '; g++ --version | head -n1") ($((SECONDS - started)) s so far)"
if ((prepare_only)); then
    exit 0
fi

# A fresh build folder each time: CI's clone is new, so nothing would be reused.
d13_run "rm -rf /build" >&2
build_log="$cache/check-newer-qt-build.log"
if ! d13_run "nice cmake -S /src -B /build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARIN_WERROR=ON && nice cmake --build /build --parallel $(nproc)" >"$build_log" 2>&1; then
    grep -E -A8 "error|FAILED" "$build_log" | head -n 80 >&2
    say "the build with -Werror against the newer Qt FAILED (log: $build_log)"
    exit 1
fi
say "built with -Werror ($((SECONDS - started)) s so far)"

case "$tests" in
none) exit 0 ;;
offscreen) selection="-E '^(tst_e2e|tst_installed|tst_wayland|tst_orca_.*|tst_web|packaging_.*)\$'" ;;
all) selection="" ;;
esac
if ! d13_run --own-network "cd /build && ctest --output-on-failure --timeout 600 $selection" >&2; then
    say "tests against the newer Qt FAILED ($((SECONDS - started)) s)"
    exit 1
fi
say "tests passed against the newer Qt ($((SECONDS - started)) s in all)"
