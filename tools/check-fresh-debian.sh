#!/usr/bin/env bash
# Runs the README's Quick start on a fresh machine: makes a minimal Debian root of the
# given release (debootstrap --variant=minbase), puts a clean clone of this repository's
# committed HEAD into it (uncommitted changes stay out) and runs `./dev.sh run` and then
# `./dev.sh test` inside it, with nothing set up beforehand. It does so twice, each time
# on a root of its own: as root, and as a user who has sudo (the way a desktop user runs
# the commands, dev.sh installing through sudo). It proves that dev.sh installs
# everything a newcomer needs on that release, and that `./dev.sh run` installs no test
# tool: it says how many packages each command installed, fails if `./dev.sh run` brought
# one of the test tools, and runs `./dev.sh run` once more with an X server of the host's
# (when the host has Xvfb and xdotool) to see the program's window come up.
#
# Run it by hand, as root, on a Debian or Ubuntu machine with debootstrap and git; each
# way downloads about 300 MB of packages (once, with a package cache), fills about 2 GB
# and takes 25 to 45 minutes on two cores:
#
#   sudo tools/check-fresh-debian.sh RELEASE [WORK_DIR]
#
# RELEASE is bookworm (or 12) or trixie (or 13). WORK_DIR (default: a new folder under
# /var/tmp) receives the roots and the log `check.log`; each root is deleted when its
# run ends unless KELVARIN_KEEP_ROOT=1.
# KELVARIN_CHECK_AS picks the ways: "root sudo" (the default), "root" or "sudo".
# KELVARIN_DEBIAN_MIRROR chooses the Debian mirror (default http://deb.debian.org/debian).
# KELVARIN_PACKAGE_CACHE=DIR keeps the downloaded packages in DIR for the next run (one
# run at a time per DIR: apt locks it).
# Exits 0 when both commands succeed in every way.
set -euo pipefail

usage() {
    echo "usage: $0 bookworm|trixie|12|13 [WORK_DIR]" >&2
    exit 2
}

case "${1:-}" in
bookworm | 12) suite=bookworm version=12 ;;
trixie | 13) suite=trixie version=13 ;;
*) usage ;;
esac
shift
mirror="${KELVARIN_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
ways="${KELVARIN_CHECK_AS:-root sudo}"
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

for way in $ways; do
    if [[ "$way" != root && "$way" != sudo ]]; then
        echo "check-fresh-debian: KELVARIN_CHECK_AS holds \"$way\"; use root and/or sudo" >&2
        exit 2
    fi
done
if [[ $(id -u) -ne 0 ]]; then
    echo "check-fresh-debian: run as root (debootstrap and chroot need it)" >&2
    exit 2
fi
if ! command -v debootstrap >/dev/null; then
    echo "check-fresh-debian: installing debootstrap" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >&2
fi
for tool in debootstrap git chroot mount umount unshare findmnt; do
    if ! command -v "$tool" >/dev/null; then
        echo "check-fresh-debian: $tool not found" >&2
        exit 2
    fi
done

work="${1:-}"
if [[ -z "$work" ]]; then
    work="$(mktemp -d "/var/tmp/kelvarin-fresh-$suite.XXXXXX")"
else
    mkdir -p "$work"
    work="$(cd "$work" && pwd)"
fi
log="$work/check.log"
for way in $ways; do
    if [[ -e "$work/root-$way" ]]; then
        echo "check-fresh-debian: $work/root-$way already exists; give an empty WORK_DIR" >&2
        exit 2
    fi
done
: >"$log"
say() { echo "== $*" | tee -a "$log"; }

root=""
# Mount points inside the current root, in mounting order; unmounted in reverse.
mounted=()
mount_in() { # mount_in TARGET MOUNT-ARGS...
    local target="$root/$1"
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}

# Ends what runs inside the current root, unmounts it and deletes it (unless kept).
release_root() {
    [[ -n "$root" ]] || return 0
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
    mounted=()
    if [[ -d "$root" && "${KELVARIN_KEEP_ROOT:-0}" != 1 ]]; then
        # Never delete through a mount that is still there (/dev is the host's).
        if findmnt -rn -o TARGET | grep -q "^$root/"; then
            echo "check-fresh-debian: mounts left under $root; not deleting it" >&2
        else
            rm -rf --one-file-system "$root"
        fi
    fi
    root=""
}

cleanup() {
    local status=$?
    set +e
    release_root
    echo "log: $log" >&2
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

commit="$(git -C "$repo" rev-parse HEAD)"
say "checking commit $commit ($(git -C "$repo" log -1 --format=%s "$commit")) on Debian $version ($suite)"

cache_args=()
if [[ -n "${KELVARIN_PACKAGE_CACHE:-}" ]]; then
    mkdir -p "$KELVARIN_PACKAGE_CACHE"
    KELVARIN_PACKAGE_CACHE="$(cd "$KELVARIN_PACKAGE_CACHE" && pwd)"
    cache_args=(--cache-dir="$KELVARIN_PACKAGE_CACHE")
fi

# A login's environment: no display, no locale, nothing else inherited.
user=root home=/root
in_root() { # in_root COMMAND
    chroot --userspec="$user:$user" "$root" /usr/bin/env -i HOME="$home" \
        USER="$user" LOGNAME="$user" TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "cd $home/qz-kelvarin && nice -n 10 $1" </dev/null
}
# As root inside the current root, for setting up what a desktop machine already has.
as_admin() {
    chroot "$root" /usr/bin/env -i HOME=/root DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@" </dev/null
}

# How many packages the current root has installed.
installed_count() {
    as_admin dpkg-query -W -f='${Status}\n' | grep -c "install ok installed"
}

# `./dev.sh run` once more, now with a display: an X server of the host's (X servers share
# their abstract sockets with a chroot), and the program's main window must come up on it.
# Skipped, and said so, when the host has no Xvfb or xdotool.
run_with_display() {
    local way="$1"
    if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
        say "[$way] ./dev.sh run with a display: skipped (the host has no Xvfb or xdotool)"
        return
    fi
    local fifo display xvfb runner
    fifo="$(mktemp -u)"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!
    read -r -t 30 display <"$fifo" || true
    rm -f "$fifo"
    if [[ -z "$display" ]]; then
        kill "$xvfb" 2>/dev/null || true
        say "[$way] ./dev.sh run with a display: FAILED (Xvfb did not start on the host)"
        status=1
        return
    fi
    in_root "env DISPLAY=:$display ./dev.sh run" >>"$log" 2>&1 &
    runner=$!
    local waited=0 found=""
    while ((waited < 120)); do
        found="$(DISPLAY=":$display" xdotool search --name '^QZ Kelvarin' 2>/dev/null || true)"
        [[ -n "$found" ]] && break
        if ! kill -0 "$runner" 2>/dev/null; then
            break
        fi
        sleep 1
        waited=$((waited + 1))
    done
    if [[ -n "$found" ]]; then
        say "[$way] ./dev.sh run with a display: the program's windows came up after $waited s"
    else
        say "[$way] ./dev.sh run with a display: FAILED (no window of the program within $waited s)"
        status=1
    fi
    # End the program (inside the root) and the X server.
    local pid
    for pid in /proc/[0-9]*; do
        if [[ "$(readlink "$pid/root" 2>/dev/null)" == "$root" && "$(cat "$pid/comm" 2>/dev/null)" == qz-kelvarin ]]; then
            kill "${pid#/proc/}" 2>/dev/null || true
        fi
    done
    wait "$runner" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
}

# check_way root|sudo: a fresh root, then both commands; sets status=1 if either fails.
# (Called plainly, not in a condition, so that a failing set-up step still stops the script.)
status=0
check_way() {
    local way="$1"
    root="$work/root-$way"
    say "[$way] debootstrap --variant=minbase $suite from $mirror"
    debootstrap --variant=minbase "${cache_args[@]}" "$suite" "$root" "$mirror" >>"$log" 2>&1

    # Name resolution for apt inside the root. A chroot has no init to start services
    # in: policy-rc.d keeps package scripts from starting daemons on the host's behalf.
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

    if [[ "$way" == sudo ]]; then
        # A desktop machine's user: sudo installed, the user allowed to use it. The
        # commands run without a terminal, so sudo asks no password.
        say "[$way] installing sudo and adding the user newcomer"
        as_admin apt-get update -q >>"$log" 2>&1
        as_admin apt-get install -y -q --no-install-recommends sudo >>"$log" 2>&1
        as_admin useradd --create-home --shell /bin/bash --groups sudo newcomer >>"$log" 2>&1
        echo "newcomer ALL=(ALL:ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/newcomer"
        chmod 440 "$root/etc/sudoers.d/newcomer"
        user=newcomer home=/home/newcomer
    else
        user=root home=/root
    fi

    # The committed HEAD only, as a newcomer's clone would have it.
    local clone="$root$home/qz-kelvarin"
    git clone --quiet --no-local --no-checkout "$repo" "$clone"
    git -C "$clone" checkout --quiet --detach "$commit"
    if [[ "$user" != root ]]; then
        chown -R "$(stat -c %u:%g "$root$home")" "$clone"
    fi

    local started=$SECONDS before after
    before="$(installed_count)"
    say "[$way] ./dev.sh run (as $user)"
    if in_root "./dev.sh run" >>"$log" 2>&1; then
        say "[$way] ./dev.sh run: exit 0 ($((SECONDS - started)) s)"
    else
        say "[$way] ./dev.sh run: FAILED (exit $?)"
        status=1
    fi
    after="$(installed_count)"
    say "[$way] ./dev.sh run installed $((after - before)) packages ($before before, $after after)"
    # Building and starting the program needs none of the test tools.
    local tool test_tools=()
    for tool in orca sway weston php-cli lintian xdotool xvfb faketime clang-format; do
        if as_admin dpkg-query -W -f='${Status}' "$tool" 2>/dev/null | grep -q "install ok installed"; then
            test_tools+=("$tool")
        fi
    done
    if ((${#test_tools[@]} > 0)); then
        say "[$way] ./dev.sh run installed test tools: ${test_tools[*]}"
        status=1
    fi
    run_with_display "$way"

    # Test programs run cut off from the network would be safest, but `./dev.sh test`
    # installs the test tools first. Instead, the X displays that xvfb-run picks on the
    # host are reserved inside the root, so that the root's X servers (which share the
    # host's abstract sockets) take numbers of their own.
    local n
    for ((n = 99; n < 400; n++)); do
        : >"$root/tmp/.X$n-lock"
    done
    started=$SECONDS
    before="$after"
    say "[$way] ./dev.sh test (as $user)"
    if in_root "./dev.sh test" >"$work/test-$way.log" 2>&1; then
        say "[$way] ./dev.sh test: exit 0 ($((SECONDS - started)) s)"
    else
        say "[$way] ./dev.sh test: FAILED (exit $?)"
        status=1
    fi
    after="$(installed_count)"
    say "[$way] ./dev.sh test installed $((after - before)) more packages ($after in all)"
    cat "$work/test-$way.log" >>"$log"
    # ctest's summary and the names of failed tests.
    grep -E "tests passed|tests failed|^\s+[0-9]+ - " "$work/test-$way.log" | sed "s/^/[$way] /" | tee -a "$log" >&2 || true
    release_root
}

for way in $ways; do
    check_way "$way"
done

if ((status == 0)); then
    say "fresh Debian $version ($suite), as $ways: the Quick start works at $commit"
else
    say "fresh Debian $version ($suite), as $ways: the Quick start FAILED at $commit (see $log)"
fi
exit "$status"
