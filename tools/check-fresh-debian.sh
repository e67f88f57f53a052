#!/usr/bin/env bash
# Runs the README's Quick start on a fresh machine: makes a minimal Debian 12 root
# (debootstrap --variant=minbase bookworm), puts a clean clone of this repository's
# committed HEAD into it (uncommitted changes stay out) and runs `./dev.sh run` and
# then `./dev.sh test` inside it as root, with nothing set up beforehand. It proves
# that dev.sh installs everything a newcomer needs.
#
# Run it by hand, as root, on a Debian or Ubuntu machine with debootstrap and git; it
# downloads about 300 MB of packages, fills about 2 GB and takes 25 to 45 minutes on
# two cores:
#
#   sudo tools/check-fresh-debian.sh [WORK_DIR]
#
# WORK_DIR (default: a new folder under /var/tmp) receives the root and the log
# `check.log`; the root is deleted at the end unless KELVARIN_KEEP_ROOT=1.
# KELVARIN_DEBIAN_MIRROR chooses the Debian mirror (default http://deb.debian.org/debian).
# KELVARIN_PACKAGE_CACHE=DIR keeps the downloaded packages in DIR for the next run (one
# run at a time per DIR: apt locks it).
# Exits 0 when both commands succeed.
set -euo pipefail

mirror="${KELVARIN_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
suite=bookworm
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [[ $(id -u) -ne 0 ]]; then
    echo "check-fresh-debian: run as root (debootstrap and chroot need it)" >&2
    exit 2
fi
for tool in debootstrap git chroot mount umount unshare findmnt; do
    if ! command -v "$tool" >/dev/null; then
        echo "check-fresh-debian: $tool not found" >&2
        exit 2
    fi
done

work="${1:-}"
if [[ -z "$work" ]]; then
    work="$(mktemp -d /var/tmp/kelvarin-fresh.XXXXXX)"
else
    mkdir -p "$work"
    work="$(cd "$work" && pwd)"
fi
root="$work/root"
log="$work/check.log"
if [[ -e "$root" ]]; then
    echo "check-fresh-debian: $root already exists; give an empty WORK_DIR" >&2
    exit 2
fi
: >"$log"
say() { echo "== $*" | tee -a "$log"; }

# Mount points inside the root, in mounting order; cleanup unmounts them in reverse.
mounted=()
mount_in() { # mount_in TARGET MOUNT-ARGS...
    local target="$root/$1"
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}

cleanup() {
    local status=$?
    set +e
    # Daemons the tests started inside the root (a D-Bus session, Xvfb) would keep its
    # mounts busy: end every process whose root directory is this one.
    local pid
    for pid in /proc/[0-9]*; do
        if [[ "$(readlink "$pid/root" 2>/dev/null)" == "$root" ]]; then
            kill -KILL "${pid#/proc/}" 2>/dev/null
        fi
    done
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
    done
    if [[ -d "$root" && "${KELVARIN_KEEP_ROOT:-0}" != 1 ]]; then
        # Never delete through a mount that is still there (/dev is the host's).
        if findmnt -rn -o TARGET | grep -q "^$root/"; then
            echo "check-fresh-debian: mounts left under $root; not deleting it" >&2
        else
            rm -rf --one-file-system "$root"
        fi
    fi
    echo "log: $log" >&2
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

commit="$(git -C "$repo" rev-parse HEAD)"
say "checking commit $commit ($(git -C "$repo" log -1 --format=%s "$commit"))"

cache_args=()
if [[ -n "${KELVARIN_PACKAGE_CACHE:-}" ]]; then
    mkdir -p "$KELVARIN_PACKAGE_CACHE"
    cache_args=(--cache-dir="$(cd "$KELVARIN_PACKAGE_CACHE" && pwd)")
fi
say "debootstrap --variant=minbase $suite from $mirror"
debootstrap --variant=minbase "${cache_args[@]}" "$suite" "$root" "$mirror" >>"$log" 2>&1

# Name resolution for apt inside the root. A chroot has no init to start services in:
# policy-rc.d keeps package scripts from starting daemons on the host's behalf.
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

mount_in proc -t proc proc
mount_in sys -t sysfs sysfs
mount_in dev/pts --bind /dev/pts
mount_in dev/shm -t tmpfs -o mode=1777 tmpfs
if [[ -n "${KELVARIN_PACKAGE_CACHE:-}" ]]; then
    mount_in var/cache/apt/archives --bind "$KELVARIN_PACKAGE_CACHE"
fi

# The committed HEAD only, as a newcomer's clone would have it.
clone="$root/root/qz-kelvarin"
git clone --quiet --no-local --no-checkout "$repo" "$clone"
git -C "$clone" checkout --quiet --detach "$commit"

# A root login's environment: no display, no locale, nothing else inherited.
# With --own-network the command gets a network namespace of its own (no network at
# all): X servers also listen on abstract sockets, which a chroot shares with the
# host, so a test's Xvfb on :99 would meet the host's Xvfb :99 and disturb it.
# A separate machine has no such neighbour, and the tests need no network.
in_root() { # in_root [--own-network] COMMAND
    local isolate=()
    if [[ "$1" == --own-network ]]; then
        isolate=(unshare --net)
        shift
    fi
    "${isolate[@]}" chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "cd /root/qz-kelvarin && nice -n 10 $1" </dev/null
}

status=0
say "./dev.sh run"
if in_root "./dev.sh run" >>"$log" 2>&1; then
    say "./dev.sh run: exit 0"
else
    say "./dev.sh run: FAILED (exit $?)"
    status=1
fi

# `./dev.sh run` has installed the packages, so the tests can run cut off.
say "./dev.sh test"
if in_root --own-network "./dev.sh test" >>"$log" 2>&1; then
    say "./dev.sh test: exit 0"
else
    say "./dev.sh test: FAILED (exit $?)"
    status=1
fi
# ctest's summary and the names of failed tests.
grep -E "tests passed|tests failed|^\s+[0-9]+ - " "$log" >&2 || true

if ((status == 0)); then
    say "fresh Debian 12: the Quick start works at $commit"
else
    say "fresh Debian 12: the Quick start FAILED at $commit (see $log)"
fi
exit "$status"
