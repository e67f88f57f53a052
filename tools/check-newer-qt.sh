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
cache="${KELVARIN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/qz-kelvarin-build}"
mirror="${KELVARIN_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
refresh_days="${KELVARIN_ROOT_REFRESH_DAYS:-7}"
tests="${KELVARIN_NEWER_QT_TESTS:-offscreen}"
suite=trixie
root="$cache/debian-13-root"
stamp="$root/.kelvarin-ready"
started=$SECONDS

say() { echo "check-newer-qt: $*" >&2; }

case "$tests" in
offscreen | all | none) ;;
*)
    say "KELVARIN_NEWER_QT_TESTS is \"$tests\"; use offscreen, all or none"
    exit 2
    ;;
esac
if [[ $(id -u) -ne 0 ]]; then
    say "run as root (debootstrap and chroot need it)"
    exit 2
fi
# debootstrap is no part of a new machine: it comes from the machine's own packages.
if ! command -v debootstrap >/dev/null; then
    say "installing debootstrap"
    { DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap ||
        { apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap; }; } >&2
fi
for tool in debootstrap chroot mount umount unshare findmnt flock; do
    if ! command -v "$tool" >/dev/null; then
        say "$tool not found"
        exit 2
    fi
done

mkdir -p "$cache"
# One run at a time per cache: a second one waits for the first.
exec 9>"$cache/debian-13-root.lock"
flock 9

# A run that was killed (a time limit, a lost session) leaves its mounts behind, and
# mounting over them fails; with the lock held no run uses them, so they go first.
{ findmnt -rn -o TARGET | grep -F "$root/" || true; } | sort -r | while read -r target; do
    umount "$target" 2>/dev/null || umount -l "$target"
done

mounted=()
mount_in() { # mount_in TARGET MOUNT-ARGS...
    local target="$root/$1"
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}
release_mounts() {
    # End what the tests left running inside the root (Xvfb, a D-Bus session), then unmount.
    local pid
    for pid in /proc/[0-9]*; do
        if [[ "$(readlink "$pid/root" 2>/dev/null)" == "$root" ]]; then
            kill -KILL "${pid#/proc/}" 2>/dev/null || true
        fi
    done
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
    done
    mounted=()
}
trap 'release_mounts' EXIT
trap 'exit 130' INT TERM

# Inside the root, as root, in a login's environment; with --own-network, cut off from
# the network and from the host's X servers (whose abstract sockets a chroot shares).
in_root() { # in_root [--own-network] COMMAND
    local isolate=()
    if [[ "$1" == --own-network ]]; then
        isolate=(unshare --net)
        shift
    fi
    "${isolate[@]}" chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "$1" </dev/null
}

mount_all() {
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    mount_in proc -t proc proc
    mount_in sys -t sysfs sysfs
    mount_in dev/pts --bind /dev/pts
    mount_in dev/shm -t tmpfs -o mode=1777 tmpfs
    # The tree to build, read-only: the build folder lives in the root.
    mount_in src --bind "$here"
    mount -o remount,bind,ro "$root/src"
}

if [[ ! -f "$stamp" ]]; then
    say "making the Debian 13 root in $root (once; 10 to 15 minutes)"
    if findmnt -rn -o TARGET | grep -q "^$root/"; then
        say "mounts left under $root; not deleting it"
        exit 1
    fi
    rm -rf --one-file-system "$root"
    debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$cache/debian-13-root.log" 2>&1 || {
        tail -n 20 "$cache/debian-13-root.log" >&2
        say "debootstrap failed (log: $cache/debian-13-root.log)"
        exit 1
    }
    # Package scripts must not start daemons on the host's behalf.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    refresh=1
elif [[ -n "$(find "$stamp" -mtime "+$((refresh_days - 1))" 2>/dev/null)" ]]; then
    say "the root is older than $refresh_days days: updating its packages"
    refresh=1
else
    say "reusing the Debian 13 root in $root"
    refresh=0
fi

mount_all
if ((refresh)); then
    in_root "apt-get update -q && apt-get -y -q --no-install-recommends dist-upgrade" >"$cache/debian-13-root.log" 2>&1 || {
        tail -n 20 "$cache/debian-13-root.log" >&2
        say "updating the root failed (log: $cache/debian-13-root.log)"
        exit 1
    }
fi
# What dev.sh's list names and the root lacks (the whole list on a new root).
in_root "cd /src && ./dev.sh deps && apt-get clean" >>"$cache/debian-13-root.log" 2>&1 || {
    tail -n 20 "$cache/debian-13-root.log" >&2
    say "installing dev.sh's packages failed (log: $cache/debian-13-root.log)"
    exit 1
}
if ((refresh)); then
    touch "$stamp"
fi
say "root ready: $(in_root "dpkg-query -W -f='Qt \${Version}' qt6-base-dev; echo -n ', '; g++ --version | head -n1") ($((SECONDS - started)) s so far)"
if ((prepare_only)); then
    exit 0
fi

# A fresh build folder each time: CI's clone is new, so nothing would be reused.
in_root "rm -rf /build" >&2
build_log="$cache/check-newer-qt-build.log"
if ! in_root "nice cmake -S /src -B /build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARIN_WERROR=ON && nice cmake --build /build --parallel $(nproc)" >"$build_log" 2>&1; then
    grep -E -A8 "error|FAILED" "$build_log" | head -n 80 >&2
    say "the build with -Werror against the newer Qt FAILED (log: $build_log)"
    exit 1
fi
say "built with -Werror ($((SECONDS - started)) s so far)"

case "$tests" in
none) exit 0 ;;
offscreen) selection="-E '^(tst_e2e|tst_installed|tst_wayland|tst_orca_.*|packaging_.*)\$'" ;;
all) selection="" ;;
esac
if ! in_root --own-network "cd /build && ctest --output-on-failure --timeout 600 $selection" >&2; then
    say "tests against the newer Qt FAILED ($((SECONDS - started)) s)"
    exit 1
fi
say "tests passed against the newer Qt ($((SECONDS - started)) s in all)"
