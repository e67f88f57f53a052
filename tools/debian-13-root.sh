# shellcheck shell=bash
# Sourced, not run: the minimal Debian 13 root that several tools work in (its Qt, GCC and
# emscripten are newer than Debian 12's), kept in the cache folder outside the clone. There
# is one root for all of them; they take turns through a lock, so that one never updates,
# mounts or unmounts the root under another.
#
#   source "$here/tools/debian-13-root.sh"
#   d13_init NAME                  settings and checks (root, tools); NAME starts messages
#   d13_lock                       wait for the root, then clear mounts a killed run left
#   d13_prepare                    make the root when missing, mount /proc, /sys, /dev/pts
#                                  and /dev/shm in it, bring it up to date when it is due
#   d13_bind [--read-only] HOST-DIR PATH   show a host folder at PATH inside the root
#   d13_install_packages PACKAGE...        install those the root lacks
#   d13_step WHAT COMMAND          run COMMAND in the root, output to the root's log; on
#                                  failure show the log's end, say "WHAT failed", exit 1
#   d13_ready                      after the caller's packages are in: the root counts as
#                                  made (or refreshed) now
#   d13_run [--own-network] COMMAND   run COMMAND (bash) in the root, as root
#
# The root is made when missing (debootstrap --variant=minbase trixie: a few minutes) and
# reused otherwise; when it is older than KELVARIN_ROOT_REFRESH_DAYS days (default 7) it
# is brought up to date with apt-get first. The cache is $KELVARIN_CACHE_DIR, else
# ${XDG_CACHE_HOME:-~/.cache}/qz-kelvarin-build; KELVARIN_DEBIAN_MIRROR chooses the Debian
# mirror (default http://deb.debian.org/debian). When the script exits, what still runs in
# the root is ended and every mount is released; a script that sets its own EXIT trap
# calls d13_release in it.
#
# Sets d13_cache (the cache folder), d13_root (the root), d13_log (the root's log), d13_suite
# (its Debian suite) and d13_mirror (the mirror a new root comes from).

d13_suite=trixie
d13_mounted=()

d13_say() { echo "$d13_name: $*" >&2; }

d13_init() { # d13_init NAME
    d13_name="$1"
    d13_cache="${KELVARIN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/qz-kelvarin-build}"
    d13_mirror="${KELVARIN_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
    d13_refresh_days="${KELVARIN_ROOT_REFRESH_DAYS:-7}"
    if [[ $(id -u) -ne 0 ]]; then
        d13_say "run as root (debootstrap and chroot need it)"
        exit 2
    fi
    # debootstrap is no part of a new machine: it comes from the machine's own packages.
    if ! command -v debootstrap >/dev/null; then
        d13_say "installing debootstrap"
        { DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap ||
            { apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap; }; } >&2
    fi
    local tool
    for tool in debootstrap chroot mount umount unshare findmnt flock realpath; do
        if ! command -v "$tool" >/dev/null; then
            d13_say "$tool not found"
            exit 2
        fi
    done
    mkdir -p "$d13_cache"
    # The path as the kernel reports it (mount targets, a process's root): no symbolic links.
    d13_cache="$(realpath "$d13_cache")"
    d13_root="$d13_cache/debian-13-root"
    d13_stamp="$d13_root/.kelvarin-ready"
    d13_log="$d13_cache/debian-13-root.log"
}

d13_lock() {
    # One user of the root at a time: a second one waits for the first.
    exec 9>"$d13_cache/debian-13-root.lock"
    flock 9
    # A run that was killed (a time limit, a lost session) leaves its mounts behind, and
    # mounting over them fails; with the lock held no run uses them, so they go first.
    # Only mounts below the root itself: another root whose path ends the same (a root made
    # inside a fresh Debian root, as the fresh-machine check does) keeps its own.
    local target
    findmnt -rn -o TARGET | awk -v below="$d13_root/" 'index($0, below) == 1' | sort -r | while read -r target; do
        umount "$target" 2>/dev/null || umount -l "$target"
    done
    trap 'd13_release' EXIT
    trap 'exit 130' INT TERM
}

# Ends what still runs inside the root (a build, Xvfb, a D-Bus session): politely first,
# so that ninja records what it finished, then for good; then unmounts.
d13_release() {
    local pid pids=() i
    for pid in /proc/[0-9]*; do
        # The same folder, not the same name: from inside another chroot, a process of a
        # root outside it reads as that root's path from the machine's own root.
        if [[ "$pid/root" -ef "$d13_root" ]]; then
            pids+=("${pid#/proc/}")
        fi
    done
    if ((${#pids[@]} > 0)); then
        kill -TERM "${pids[@]}" 2>/dev/null || true
        for ((i = 0; i < 50; i++)); do
            local alive=0
            for pid in "${pids[@]}"; do
                if kill -0 "$pid" 2>/dev/null; then
                    alive=1
                    break
                fi
            done
            ((alive)) || break
            sleep 0.1
        done
        kill -KILL "${pids[@]}" 2>/dev/null || true
    fi
    for ((i = ${#d13_mounted[@]} - 1; i >= 0; i--)); do
        umount "${d13_mounted[i]}" 2>/dev/null || umount -l "${d13_mounted[i]}"
    done
    d13_mounted=()
}

d13_mount() { # d13_mount PATH MOUNT-ARGS...
    local target="$d13_root/${1#/}"
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    d13_mounted+=("$target")
}

d13_bind() { # d13_bind [--read-only] HOST-DIR PATH
    local read_only=0
    if [[ "$1" == --read-only ]]; then
        read_only=1
        shift
    fi
    d13_mount "$2" --bind "$1"
    if ((read_only)); then
        mount -o remount,bind,ro "$d13_root/${2#/}"
    fi
}

# Inside the root, as root, in a login's environment; with --own-network, cut off from the
# network and from the host's X servers (whose abstract sockets a chroot shares). The
# command runs in the background while the script waits for it, so that a signal to the
# script (a time limit, CI ending a background job) ends it at once and d13_release ends
# the command's processes too; in the foreground, bash would wait for the command first.
d13_run() { # d13_run [--own-network] COMMAND
    local isolate=()
    if [[ "$1" == --own-network ]]; then
        isolate=(unshare --net)
        shift
    fi
    "${isolate[@]}" chroot "$d13_root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "$1" </dev/null &
    wait $!
}

d13_step() { # d13_step WHAT COMMAND
    d13_run "$2" >>"$d13_log" 2>&1 || {
        tail -n 20 "$d13_log" >&2
        d13_say "$1 failed (log: $d13_log)"
        exit 1
    }
}

d13_prepare() {
    if [[ ! -f "$d13_stamp" ]]; then
        d13_say "making the Debian 13 root in $d13_root (once; 10 to 15 minutes)"
        if findmnt -rn -o TARGET | grep -q "^$d13_root/"; then
            d13_say "mounts left under $d13_root; not deleting it"
            exit 1
        fi
        rm -rf --one-file-system "$d13_root"
        debootstrap --variant=minbase "$d13_suite" "$d13_root" "$d13_mirror" >"$d13_log" 2>&1 || {
            tail -n 20 "$d13_log" >&2
            d13_say "debootstrap failed (log: $d13_log)"
            exit 1
        }
        # Package scripts must not start daemons on the host's behalf.
        printf '#!/bin/sh\nexit 101\n' >"$d13_root/usr/sbin/policy-rc.d"
        chmod 755 "$d13_root/usr/sbin/policy-rc.d"
        d13_refresh=1
    elif [[ -n "$(find "$d13_stamp" -mtime "+$((d13_refresh_days - 1))" 2>/dev/null)" ]]; then
        d13_say "the root is older than $d13_refresh_days days: updating its packages"
        d13_refresh=1
    else
        d13_say "reusing the Debian 13 root in $d13_root"
        d13_refresh=0
    fi

    cp -L /etc/resolv.conf "$d13_root/etc/resolv.conf"
    d13_mount proc -t proc proc
    d13_mount sys -t sysfs sysfs
    d13_mount dev/pts --bind /dev/pts
    d13_mount dev/shm -t tmpfs -o mode=1777 tmpfs
    if ((d13_refresh)); then
        d13_run "apt-get update -q && apt-get -y -q --no-install-recommends dist-upgrade" >"$d13_log" 2>&1 || {
            tail -n 20 "$d13_log" >&2
            d13_say "updating the root failed (log: $d13_log)"
            exit 1
        }
    fi
}

# Installs those of the packages that the root lacks; when the root's package lists have
# gone stale (a package moved on the mirror), it reads them again and tries once more.
d13_install_packages() { # d13_install_packages PACKAGE...
    local missing
    missing="$(d13_run "for p in $*; do dpkg-query -W -f='\${db:Status-Status}' \"\$p\" 2>/dev/null | grep -qx installed || echo \"\$p\"; done")"
    if [[ -z "$missing" ]]; then
        return 0
    fi
    missing="$(tr '\n' ' ' <<<"$missing")"
    missing="${missing% }"
    d13_say "installing in the root: $missing"
    d13_step "installing $missing in the root" \
        "{ apt-get install -y -q --no-install-recommends $missing || { apt-get update -q && apt-get install -y -q --no-install-recommends $missing; }; } && apt-get clean"
}

d13_ready() {
    if ((d13_refresh)); then
        touch "$d13_stamp"
    fi
}
