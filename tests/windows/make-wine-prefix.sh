#!/usr/bin/env bash
# make-wine-prefix.sh PREFIX: makes a fresh 64-bit Wine prefix at PREFIX for the Windows tests,
# which copy it for each program they run (run-under-wine.sh, wine-e2e), and the host locales
# they run Wine under at PREFIX-locales. Nothing of the user's
# own ~/.wine is read or written. Without Mono and Gecko (their install prompts are turned off)
# and without menu entries on the desktop.
set -euo pipefail
prefix="$1"
for tool in wine wineboot wineserver xvfb-run localedef; do
    if ! command -v "$tool" >/dev/null; then
        echo "make-wine-prefix: $tool is missing (./dev.sh windows installs it)" >&2
        exit 1
    fi
done
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
started=$SECONDS
xvfb-run -a wineboot --init
wineserver --wait
if [[ ! -f "$prefix/system.reg" || ! -d "$prefix/drive_c/windows/system32" ]]; then
    echo "make-wine-prefix: wineboot made no prefix at $prefix" >&2
    exit 1
fi
# Wine takes the user's display language and locale from the host's locale (LANG), which
# must exist on the host; the tests run in English and Hindi whatever locales are installed.
# Compiled from the locales package's sources into a folder of its own (LOCPATH).
locales="$prefix-locales"
rm -rf "$locales"
mkdir -p "$locales"
for locale in en_US en_GB hi_IN; do
    localedef -i "$locale" -f UTF-8 "$locales/$locale.UTF-8"
done
# The windows' desktop font: Wine's own Tahoma (package fonts-wine), else its serif stand-in.
if [[ ! -f /usr/share/wine/fonts/tahoma.ttf ]]; then
    echo "make-wine-prefix: Wine's fonts are missing (package fonts-wine): menus and message boxes fall back to a serif font" >&2
fi
echo "make-wine-prefix: made $prefix in $((SECONDS - started)) s"
