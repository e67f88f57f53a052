#!/usr/bin/env bash
# Renders every window of two builds (English and Hindi, at 1x and 2x, on Qt's offscreen
# platform) and compares them picture for picture:
#
#   tools/compare-window-shots.sh BEFORE_BUILD AFTER_BUILD [OUT_DIR]
#
# Each build folder must have the target kelvarin-window-shots built. Exits 0 when every
# picture is the same; the pictures stay in OUT_DIR (default: a new folder under /tmp).
set -euo pipefail
before="${1:?usage: $0 BEFORE_BUILD AFTER_BUILD [OUT_DIR]}"
after="${2:?usage: $0 BEFORE_BUILD AFTER_BUILD [OUT_DIR]}"
out="${3:-$(mktemp -d /tmp/window-shots.XXXXXX)}"
status=0
for scale in 1 2; do
    for language in en hi; do
        for side in before after; do
            build="$before"
            [[ "$side" == after ]] && build="$after"
            folder="$out/$side/$language-${scale}x"
            rm -rf "$folder"
            QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR="$scale" \
                "$build/tools/kelvarin-window-shots" "$language" "$folder"
        done
        echo "== $language at ${scale}x"
        "$after/tools/kelvarin-window-shots" --compare "$out/before/$language-${scale}x" \
            "$out/after/$language-${scale}x" || status=1
    done
done
echo "pictures in $out"
exit "$status"
