#!/usr/bin/env bash
# The window under a virtual X display with Mesa's software rasteriser.
#   window_smoke.sh MODE STACKFALL PNG_PROBE WORKDIR
# MODE: draw (draw, screenshot, click, quit), close (the window's close button), sigterm, silent (no audio).
set -uo pipefail

mode=$1 app=$2 probe=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run xauth; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (scripts/bootstrap installs xvfb and xauth)"
        exit 77
    fi
done
mkdir -p "$work"
log="$work/$mode.log"
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LIBGL_ALWAYS_SOFTWARE=1
screen="-screen 0 1280x1024x24"

fail() {
    echo "FAILED ($mode): $*"
    echo "---- log ----"
    cat "$log"
    exit 1
}
run() {  # the app under the virtual display, its output in the log; the exit code is returned
    timeout -k 5 120 xvfb-run -a -s "$screen" "$app" --scene Demo "$@" >"$log" 2>&1
}
quits() { grep -c "Demo quit notification" "$log"; }
# Whether the pixel at x, y is within 12 of r, g, b.
pixel_is() {
    local got
    got=$("$probe" "$png" "$1" "$2") || fail "cannot read pixel $1,$2 of $png"
    read -r pr pg pb <<<"$got"
    for pair in "$pr $3" "$pg $4" "$pb $5"; do
        read -r a b <<<"$pair"
        [ $((a > b ? a - b : b - a)) -le 12 ] || { echo "pixel $1,$2 is $got"; return 1; }
    done
}

case $mode in
draw)
    png="$work/demo.png"
    rm -f "$png"
    # The dummy sound driver takes the button's click sound, so the mixer runs too.
    SDL_AUDIODRIVER=dummy run --window 540x960 --frames 120 --screenshot 120 "$png" --click 270,780@60 --stats
    code=$?
    [ $code -eq 0 ] || fail "exit code $code"
    grep -q "Demo button clicked" "$log" || fail "the click did not reach the button"
    [ "$(quits)" -eq 1 ] || fail "the quit notification came $(quits) times"
    grep -q "audio on" "$log" || fail "the audio device did not open"
    read -r width height colours <<<"$("$probe" "$png")" || fail "no screenshot"
    [ "$width" -eq 540 ] && [ "$height" -eq 960 ] || fail "the screenshot is ${width}x${height}"
    [ "$colours" -ge 100 ] || fail "the screenshot looks blank: $colours colours"
    # The button (orange, 1.0 0.55 0.1) left of its caption, and the sky above it all.
    pixel_is 150 780 255 140 26 || fail "the button's colour is not where the button is"
    pixel_is 150 700 255 140 26 && fail "the button's colour is above the button too"
    pixel_is 270 8 143 194 242 || fail "no sky at the top"
    cat "$log"
    ;;
close)
    run --window 540x960 --close 30 --stats
    code=$?
    [ $code -eq 0 ] || fail "exit code $code"
    [ "$(quits)" -eq 1 ] || fail "the quit notification came $(quits) times"
    grep -q "^frames: 29$" "$log" || fail "the loop did not stop when the window closed"
    ;;
sigterm)
    timeout -k 5 120 xvfb-run -a -s "$screen" bash -c '
        "$1" --scene Demo --window 540x960 >"$2" 2>&1 &
        pid=$!
        for _ in $(seq 200); do grep -q "^OpenGL" "$2" && break; sleep 0.1; done
        sleep 1
        kill -TERM $pid
        wait $pid
        echo "exit code $?" >>"$2"' _ "$app" "$log"
    grep -q "^exit code 0$" "$log" || fail "SIGTERM did not end the game cleanly"
    [ "$(quits)" -eq 1 ] || fail "the quit notification came $(quits) times"
    ;;
silent)
    SDL_AUDIODRIVER=no_such_driver run --window 540x960 --frames 20 --click 270,780@5 --stats
    code=$?
    [ $code -eq 0 ] || fail "exit code $code"
    grep -q "the game runs silent" "$log" || fail "no word about running silent"
    grep -q "audio off" "$log" || fail "audio claims to be on"
    grep -q "Demo button clicked" "$log" || fail "the click did not reach the button"
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
echo "PASSED ($mode)"
