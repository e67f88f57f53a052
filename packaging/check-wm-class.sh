#!/bin/sh
# Starts the program on the X server in $DISPLAY and checks that each of its windows
# carries, as its WM_CLASS class, the StartupWMClass of the desktop file: docks and
# task bars match the two to put the windows under the launcher's icon.
#   check-wm-class.sh PROGRAM DESKTOP_FILE    (fails without xprop or xdotool)
set -eu

program=$1
desktop=$2

for tool in xprop xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "FAIL: $tool not found: install x11-utils and xdotool (./dev.sh does)"
        exit 1
    fi
done

expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
if [ -z "$expected" ]; then
    echo "FAIL: $desktop has no StartupWMClass"
    exit 1
fi

work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Its own instance lock and settings, and a browser that opens nothing.
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" BROWSER=true \
    QT_QPA_PLATFORM=xcb "$program" &
pid=$!

windows=
tries=0
while [ -z "$windows" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: $program ended before showing a window"
        pid=
        exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 150 ]; then
        echo "FAIL: $program showed no window within 30 seconds"
        exit 1
    fi
    sleep 0.2
    windows=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
done

status=0
for window in $windows; do
    # WM_CLASS(STRING) = "instance", "class"
    line=$(xprop -id "$window" WM_CLASS)
    class=$(printf '%s\n' "$line" | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
    if [ "$class" = "$expected" ]; then
        echo "window $window: WM_CLASS class \"$class\""
    else
        echo "FAIL: window $window has $line; the desktop file says StartupWMClass=$expected"
        status=1
    fi
done
exit $status
