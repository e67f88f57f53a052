#!/usr/bin/env bash
# Start-up of QZ Kelvarin side by side with a bare Qt 6 program of the same shape
# (benchmarks/bare_qt.cpp), on a real X server with a window manager. Run by hand:
#
#   benchmarks/compare-startup.sh [--callgrind] BUILD_DIR [RUNS]
#
# It builds nothing: BUILD_DIR must hold app/qz-kelvarin, benchmarks/bare-qt and
# benchmarks/startup-watch (build a Release or RelWithDebInfo tree). It starts its own Xvfb
# (a free display number) and openbox, gives both programs a home, runtime and cache folder
# of their own in a temporary folder, and starts the two alternately (the order swapped every
# pair), after one warm-up start of each that is not counted. Every start of the program is
# a first run: a new, empty settings folder, so the update reminder only records today's
# date and never asks. The instance lock lives in the user's runtime folder whatever the
# environment says, so each start runs in a mount namespace of its own with an empty
# /run/user (unshare; as root, or in a user namespace otherwise): a copy of the program
# that is open on the desktop, or one started by a test, cannot turn the start away.
#
# startup-watch measures each start: from exec until both windows (the main window and
# the frameless dialog) are mapped, seen as X MapNotify inside openbox's frames; the
# program's on-CPU time at that moment; and its peak resident set (VmHWM) 1 s later. The
# script prints the medians (RUNS defaults to 15), the ratio of the medians, and the median
# of the ratios of each pair of starts (which the load of other work disturbs less).
#
# --callgrind runs each start under valgrind's callgrind instead and prints the instructions
# executed until both windows are mapped (RUNS defaults to 5): a count that other work on
# the machine does not change, for comparing changes on a busy machine.
set -euo pipefail

usage() {
    echo "usage: $0 [--callgrind] BUILD_DIR [RUNS]" >&2
    exit 2
}
callgrind=false
if [[ "${1:-}" == --callgrind ]]; then
    callgrind=true
    shift
fi
(($# >= 1 && $# <= 2)) || usage
build="$(cd "$1" && pwd)" || usage
runs="${2:-$($callgrind && echo 5 || echo 15)}"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || usage

program="$build/app/qz-kelvarin"
bare="$build/benchmarks/bare-qt"
watch="$build/benchmarks/startup-watch"
for executable in "$program" "$bare" "$watch"; do
    if [[ ! -x "$executable" ]]; then
        echo "$0: $executable is missing: build the targets qz-kelvarin, bare-qt and startup-watch" >&2
        exit 1
    fi
done
tools=(Xvfb openbox xprop unshare)
$callgrind && tools+=(valgrind)
for tool in "${tools[@]}"; do
    if ! command -v "$tool" > /dev/null; then
        echo "$0: $tool is missing (packages xvfb, openbox, x11-utils, util-linux, valgrind)" >&2
        exit 1
    fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/compare-startup.XXXXXX")"
xvfb_pid=""
openbox_pid=""
cleanup() {
    [[ -n "$openbox_pid" ]] && kill "$openbox_pid" 2> /dev/null && wait "$openbox_pid" 2> /dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mkdir -m 0700 "$work/home" "$work/runtime"

# Waits up to $1 tenths of a second for the command that follows to succeed.
wait_for() {
    local tenths="$1"
    shift
    for ((i = 0; i < tenths; ++i)); do
        if "$@" > /dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Xvfb picks a free display number and writes it to fd 3 once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
if ! wait_for 100 test -s "$work/display"; then
    echo "$0: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
display=":$(head -n 1 "$work/display")"

base_env=(env -i PATH=/usr/local/bin:/usr/bin:/bin DISPLAY="$display" LANG=C.UTF-8
    HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/home/.cache"
    XDG_CONFIG_HOME="$work/home/.config")
"${base_env[@]}" openbox > "$work/openbox.log" 2>&1 &
openbox_pid=$!
if ! wait_for 100 sh -c "DISPLAY='$display' xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"; then
    echo "$0: openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi

# Each start gets an empty /run/user with a private runtime folder of the user's, in a mount
# namespace of its own, so the instance lock is fresh. The namespace is made before the
# watcher starts its clock.
isolate=(unshare --mount --propagation private)
if (($(id -u) != 0)); then
    isolate=(unshare --map-root-user --mount --propagation private)
fi
isolated_script='mount -t tmpfs -o mode=0755 kelvarin-bench /run/user && mkdir -m 0700 "/run/user/$(id -u)" && exec "$@"'
if ! "${isolate[@]}" sh -c "$isolated_script" isolate true 2> "$work/unshare.log"; then
    echo "$0: cannot give each start a fresh instance lock (unshare and mount failed):" >&2
    cat "$work/unshare.log" >&2
    exit 1
fi

# Starts one program ($1: program or bare) under the watcher, a first run with fresh
# settings; appends the watcher's line to $work/$1.txt (with ir=, the instructions until
# mapped, under --callgrind).
start_one() {
    local kind="$1" label="$2"
    local command=("$program")
    [[ "$kind" == bare ]] && command=("$bare")
    local run
    run="$(mktemp -d "$work/run.XXXXXX")"
    mkdir -m 0700 "$run/config"
    local watching=(--timeout 30 --settle 1)
    if $callgrind; then
        # Ended as soon as both windows are mapped, so that the count stops there.
        watching=(--timeout 600 --settle 0)
        command=(valgrind --tool=callgrind --callgrind-out-file="$run/callgrind.out" "${command[@]}")
    fi
    local line
    if ! line="$("${base_env[@]}" XDG_CONFIG_HOME="$run/config" "${isolate[@]}" sh -c "$isolated_script" isolate \
        "$watch" "${watching[@]}" -- "${command[@]}" 2> "$run/stderr")"; then
        echo "$0: $kind, $label: the start failed:" >&2
        cat "$run/stderr" >&2
        exit 1
    fi
    if $callgrind; then
        line="$line ir=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$run/callgrind.out")"
    fi
    [[ "$label" == warm-up ]] || echo "$line" >> "$work/$kind.txt"
    echo "$line"
}

read -r load_before _ < /proc/loadavg
if ! $callgrind; then
    echo "warm-up: program $(start_one program warm-up); bare $(start_one bare warm-up)" >&2
fi
for ((run = 1; run <= runs; ++run)); do
    if ((run % 2)); then
        p="$(start_one program "run $run")"
        b="$(start_one bare "run $run")"
    else
        b="$(start_one bare "run $run")"
        p="$(start_one program "run $run")"
    fi
    echo "run $run/$runs: program $p; bare $b" >&2
done
read -r load_after _ < /proc/loadavg

# Medians of one field of one file, and the median of the pairwise ratios.
field() { sed -n "s/.*\\b$2=\\([-0-9.]*\\).*/\\1/p" "$work/$1.txt"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
paired_median() { paste <(field program "$1") <(field bare "$1") | awk '{ print $1 / $2 }' | median; }

row() {
    local title="$1" key="$2" unit="$3" scale="$4"
    local p b r
    p="$(field program "$key" | median)"
    b="$(field bare "$key" | median)"
    r="$(paired_median "$key")"
    awk -v t="$title" -v p="$p" -v b="$b" -v r="$r" -v u="$unit" -v s="$scale" \
        'BEGIN { printf "%-30s %8.1f %-3s %8.1f %-3s %6.2f %8.2f\n", t, p / s, u, b / s, u, p / b, r }'
}

if $callgrind; then
    echo "QZ Kelvarin against a bare Qt program under callgrind: median of $runs starts each, Xvfb + openbox"
    printf "%-30s %12s %12s %6s %8s\n" "" "program" "bare Qt" "ratio" "paired"
    row "instructions until mapped" ir M 1000000
    exit 0
fi

echo "QZ Kelvarin against a bare Qt program: median of $runs starts each, alternating, Xvfb + openbox"
printf "%-30s %12s %12s %6s %8s\n" "" "program" "bare Qt" "ratio" "paired"
row "both windows mapped" mapped_ms ms 1
row "on-CPU time until mapped" cpu_ms ms 1
row "peak RSS (VmHWM) 1 s later" vmhwm_kb MiB 1024
echo "load average $load_before before, $load_after after ($(nproc) CPUs)"
