#!/usr/bin/env bash
# run-under-wine.sh TEMPLATE PROGRAM [ARGUMENTS...]: runs a Windows program under Wine on an X
# server of its own, in a Wine prefix of its own copied from TEMPLATE (make-wine-prefix.sh),
# and removes the prefix afterwards. The exit status is the program's.
set -euo pipefail
template="$1"
shift
if [[ ! -f "$template/system.reg" ]]; then
    echo "run-under-wine: no Wine prefix at $template (the ctest wine_prefix makes it)" >&2
    exit 1
fi
scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvarin-wine.XXXXXX")"
export WINEPREFIX="$scratch/prefix" WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
# The locales that make-wine-prefix.sh compiled, for LANG=hi_IN.UTF-8 and the like.
export LOCPATH="$template-locales"
# QtTest and qDebug write to the console, not to the debugger output, which nobody reads here.
# Wine keeps the host's QT_ variables from Windows programs; WINEQT_x reaches them as QT_x.
export WINEQT_FORCE_STDERR_LOGGING=1
cleanup() {
    wineserver --kill >/dev/null 2>&1 || true
    rm -rf "$scratch"
}
trap cleanup EXIT
cp -a "$template" "$WINEPREFIX"
# Wine's own processes end with the program, before the X server does.
status=0
xvfb-run -a -s "-screen 0 1024x768x24" sh -c 'wine "$@"; status=$?; wineserver --kill; exit $status' wine "$@" ||
    status=$?
exit "$status"
