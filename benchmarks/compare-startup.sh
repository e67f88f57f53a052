#!/usr/bin/env bash
# Start-up of QZ Kelvarin side by side with a bare Qt 6 program of the same shape
# (benchmarks/bare_qt.cpp), on a real X server with a window manager, and what the program
# costs to download and install. Run by hand:
#
#   benchmarks/compare-startup.sh [--callgrind] [--scale FACTOR] [--before BEFORE_DIR] BUILD_DIR [RUNS]
#
# It builds nothing: BUILD_DIR must hold app/qz-kelvarin, benchmarks/bare-qt,
# benchmarks/startup-watch and benchmarks/bench_startup, with the package's documents made
# (build a Release or RelWithDebInfo tree with the targets qz-kelvarin, bare-qt,
# startup-watch, bench_startup and package_docs). With --before, BEFORE_DIR is a build of
# an earlier tree (the same targets; its bare-qt is not used), measured in the same rounds
# so that the two can be compared on one machine at one time. --scale sets QT_SCALE_FACTOR
# for every program (2 draws from the pictures made at twice the size). It starts its own Xvfb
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
# In the same rounds it times the first click of a fresh process on a tile until the result
# page is painted (offscreen) in three ways, and prints their medians: bench_startup --cold
# click-pressed, a mouse click (the button pressed on the tile 80 ms before, timed from the
# release), --cold click-key, the same with Return on the focused tile, and --cold
# click-prepared, the consultation called directly, as a screen reader's press action does.
#
# It then makes the Debian package of each build with cpack, into a temporary folder, and
# prints the size of the executable in it (stripped, as installed), of the package, and the
# package's Installed-Size.
#
# --callgrind runs each start under valgrind's callgrind instead and prints the instructions
# executed until both windows are mapped (RUNS defaults to 5): a count that other work on
# the machine does not change, for comparing changes on a busy machine.
set -euo pipefail

usage() {
    echo "usage: $0 [--callgrind] [--scale FACTOR] [--before BEFORE_DIR] BUILD_DIR [RUNS]" >&2
    exit 2
}
callgrind=false
before=""
scale=1
while (($# > 0)); do
    case "$1" in
    --callgrind) callgrind=true ;;
    --scale)
        (($# >= 2)) && [[ "$2" =~ ^[1-9][0-9]*(\.[0-9]+)?$ ]] || usage
        scale="$2"
        shift
        ;;
    --before)
        (($# >= 2)) || usage
        before="$(cd "$2" && pwd)" || usage
        shift
        ;;
    -*) usage ;;
    *) break ;;
    esac
    shift
done
(($# >= 1 && $# <= 2)) || usage
build="$(cd "$1" && pwd)" || usage
runs="${2:-$($callgrind && echo 5 || echo 15)}"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || usage

# The builds measured: this one and, with --before, the earlier one ("before", "after").
kinds=(program)
declare -A tree=([program]="$build")
declare -A names=([program]="")
if [[ -n "$before" ]]; then
    kinds=(before program)
    tree[before]="$before"
    names=([before]=before [program]=after)
fi
bare="$build/benchmarks/bare-qt"
watch="$build/benchmarks/startup-watch"
required=("$bare" "$watch")
for kind in "${kinds[@]}"; do
    required+=("${tree[$kind]}/app/qz-kelvarin" "${tree[$kind]}/benchmarks/bench_startup")
    if [[ ! -f "${tree[$kind]}/CPackConfig.cmake" ]]; then
        echo "$0: ${tree[$kind]} is not a configured build folder (no CPackConfig.cmake)" >&2
        exit 1
    fi
done
for executable in "${required[@]}"; do
    if [[ ! -x "$executable" ]]; then
        echo "$0: $executable is missing: build the targets qz-kelvarin, bare-qt, startup-watch, bench_startup and package_docs" >&2
        exit 1
    fi
done
tools=(Xvfb openbox xprop unshare cpack dpkg-deb)
$callgrind && tools+=(valgrind)
for tool in "${tools[@]}"; do
    if ! command -v "$tool" > /dev/null; then
        echo "$0: $tool is missing (packages xvfb, openbox, x11-utils, util-linux, cmake, dpkg, valgrind)" >&2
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

base_env=(env -i PATH=/usr/local/bin:/usr/bin:/bin DISPLAY="$display" LANG=C.UTF-8 QT_SCALE_FACTOR="$scale"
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

# Starts one program ($1: program, before or bare) under the watcher, a first run with fresh
# settings; appends the watcher's line to $work/$1.txt (with ir=, the instructions until
# mapped, under --callgrind).
start_one() {
    local kind="$1" label="$2"
    local command=("$bare")
    [[ "$kind" != bare ]] && command=("${tree[$kind]}/app/qz-kelvarin")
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

# The first click of a fresh process on a tile until the result page is painted, the page
# prepared while the question was typed (offscreen): by the mouse, by Return, then directly
# (a screen reader's press action). Appends click_ms=, key_ms= and direct_ms= to
# $work/$1-click.txt.
click_one() {
    local kind="$1" label="$2"
    local run measurement ms line=""
    for measurement in click-pressed:click_ms click-key:key_ms click-prepared:direct_ms; do
        run="$(mktemp -d "$work/run.XXXXXX")"
        mkdir -m 0700 "$run/config"
        if ! ms="$("${base_env[@]}" QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$run/config" \
            "${tree[$kind]}/benchmarks/bench_startup" --cold "${measurement%%:*}" 2> "$run/stderr")"; then
            # An earlier tree's benchmark may not have that measurement yet.
            grep -q "unknown cold measurement" "$run/stderr" && continue
            echo "$0: $kind, $label: the measurement ${measurement%%:*} failed:" >&2
            cat "$run/stderr" >&2
            exit 1
        fi
        line+="${measurement#*:}=$ms "
    done
    [[ "$label" == warm-up ]] || echo "${line% }" >> "$work/$kind-click.txt"
    echo "${line% }"
}

# One round: every build and the bare program once, in an order that turns each round, so
# that none always starts first or last.
round() {
    local label="$1" shift_by="$2"
    local order=("${kinds[@]}" bare)
    local count=${#order[@]} i kind line report=""
    for ((i = 0; i < count; ++i)); do
        kind="${order[$(((i + shift_by) % count))]}"
        line="$(start_one "$kind" "$label")"
        report+="${names[$kind]:-$kind} $line; "
    done
    if ! $callgrind; then
        for kind in "${kinds[@]}"; do
            report+="${names[$kind]:-$kind} $(click_one "$kind" "$label"); "
        done
    fi
    echo "$label: ${report%; }" >&2
}

read -r load_before _ < /proc/loadavg
if ! $callgrind; then
    round warm-up 0
fi
for ((run = 1; run <= runs; ++run)); do
    round "run $run/$runs" "$run"
done
read -r load_after _ < /proc/loadavg

# Medians of one field of one file, and the median of the pairwise ratios.
field() { sed -n "s/.*\\b$2=\\([-0-9.]*\\).*/\\1/p" "$work/$1.txt"; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
paired_median() { paste <(field "$1" "$2") <(field bare "$2") | awk '{ print $1 / $2 }' | median; }

# One row per build: its median, the bare program's, the ratio of the medians and the
# median of the pairwise ratios.
rows() {
    local title="$1" key="$2" unit="$3" scale="$4"
    local kind p b r
    b="$(field bare "$key" | median)"
    for kind in "${kinds[@]}"; do
        p="$(field "$kind" "$key" | median)"
        r="$(paired_median "$kind" "$key")"
        awk -v t="$title" -v k="${names[$kind]}" -v p="$p" -v b="$b" -v r="$r" -v u="$unit" -v s="$scale" \
            'BEGIN { printf "%-28s %-8s %8.1f %-3s %8.1f %-3s %6.2f %8.2f\n", t, k, p / s, u, b / s, u, p / b, r }'
    done
}

header() {
    printf "%-37s %12s %12s %6s %8s\n" "" "QZ Kelvarin" "bare Qt" "ratio" "paired"
}

# The package of each build, made by cpack into the work folder: the executable in it
# (stripped, as installed), the package and its Installed-Size.
sizes() {
    local kind deb exe package installed
    printf "%-37s %14s %14s %16s\n" "" "executable" "package (.deb)" "Installed-Size"
    for kind in "${kinds[@]}"; do
        mkdir -p "$work/package-$kind"
        if ! cpack --config "${tree[$kind]}/CPackConfig.cmake" -G DEB -B "$work/package-$kind" \
            > "$work/package-$kind.log" 2>&1; then
            echo "$0: $kind: cpack failed (is the target package_docs built?):" >&2
            cat "$work/package-$kind.log" >&2
            exit 1
        fi
        deb="$(ls "$work/package-$kind"/*.deb)"
        exe="$(dpkg-deb -c "$deb" | awk '$6 == "./usr/bin/qz-kelvarin" { print $3 }')"
        package="$(stat -c %s "$deb")"
        installed="$(dpkg-deb -f "$deb" Installed-Size)"
        awk -v k="QZ Kelvarin ${names[$kind]}" -v e="$exe" -v p="$package" -v i="$installed" \
            'BEGIN { printf "%-37s %11.2f MB %11.2f MB %12d KiB\n", k, e / 1e6, p / 1e6, i }'
    done
}

if $callgrind; then
    echo "QZ Kelvarin against a bare Qt program under callgrind: median of $runs starts each, Xvfb + openbox, scale $scale"
    header
    rows "instructions until mapped" ir M 1000000
    sizes
    exit 0
fi

echo "QZ Kelvarin against a bare Qt program: median of $runs starts each, in turn, Xvfb + openbox, scale $scale"
header
rows "both windows mapped" mapped_ms ms 1
rows "on-CPU time until mapped" cpu_ms ms 1
rows "peak RSS (VmHWM) 1 s later" vmhwm_kb MiB 1024
for kind in "${kinds[@]}"; do
    for key in click_ms key_ms direct_ms; do
        case "$key" in
        click_ms) title="first click, result painted" ;;
        key_ms) title="  by Return" ;;
        direct_ms) title="  by a press action (direct)" ;;
        esac
        awk -v t="$title" -v k="${names[$kind]}" -v m="$(field "$kind-click" "$key" | median)" \
            'BEGIN { if (m == "") printf "%-28s %-8s %8s      (not measured by that tree)\n", t, k, "-";
                     else printf "%-28s %-8s %8.1f ms   (bench_startup, offscreen)\n", t, k, m }'
    done
done
sizes
echo "load average $load_before before, $load_after after ($(nproc) CPUs)"
