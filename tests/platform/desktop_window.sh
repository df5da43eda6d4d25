#!/usr/bin/env bash
# The desktop window's own behaviour under a virtual X display (1280x1024).
#   desktop_window.sh MODE STACKFALL PNG_PROBE WORKDIR
# MODE: fullscreen (F11 in and out, Alt+Enter, the portrait picture letterboxed between black bars),
#       memory (the window reopens at the size it was left at; a damaged window.json warns once).
set -uo pipefail

mode=$1 app=$2 probe=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run xauth; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
mkdir -p "$work"
log="$work/desktop-$mode.log"
data="$work/desktop-$mode-data"
rm -rf "$data"
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

fail() {
    echo "FAILED ($mode): $*"
    echo "---- log ----"
    cat "$log"
    exit 1
}
run() {
    timeout -k 5 120 xvfb-run -a -s "-screen 0 1280x1024x24" "$app" --data-dir "$data" "$@" >"$log" 2>&1
}
size_of() {  # width and height of a screenshot
    local w h c
    read -r w h c <<<"$("$probe" "$1")" || fail "no screenshot $1"
    echo "$w $h"
}
dark() {  # whether pixel x, y of a picture is black
    local r g b
    read -r r g b <<<"$("$probe" "$1" "$2" "$3")" || fail "cannot read $1 at $2,$3"
    [ "$r" -le 8 ] && [ "$g" -le 8 ] && [ "$b" -le 8 ]
}

case $mode in
fullscreen)
    full="$work/fullscreen.png" back="$work/windowed.png" alt="$work/alt-enter.png"
    rm -f "$full" "$back" "$alt"
    run --window 540x960 --frames 100 --key F11@10 --screenshot 40 "$full" --key F11@50 --screenshot 80 "$back"
    code=$?
    [ $code -eq 0 ] || fail "exit code $code"
    [ "$(size_of "$full")" = "1280 1024" ] || fail "fullscreen is $(size_of "$full")"
    # 1024 high keeps 9:16 at 576 wide: bars of 352 on each side, the picture between them.
    dark "$full" 20 512 || fail "no bar on the left"
    dark "$full" 1260 512 || fail "no bar on the right"
    dark "$full" 340 100 || fail "the left bar is narrower than 352"
    dark "$full" 640 100 && fail "the middle of the screen is black: nothing drawn"
    dark "$full" 360 100 && fail "the picture does not reach the left bar's edge"
    [ "$(size_of "$back")" = "540 960" ] || fail "back from fullscreen the window is $(size_of "$back")"
    dark "$back" 10 480 && fail "a bar is left in the window"
    # A click between the bars lands where the picture shows the button (270,780 of 540x960 is 288,832 here).
    run --scene Demo --window 540x960 --frames 60 --key F11@5 --click 288,832@30
    grep -q "Demo button clicked" "$log" || fail "a click on the letterboxed picture missed the button"
    run --window 540x960 --frames 60 --key Alt+Enter@10 --screenshot 40 "$alt"
    [ $? -eq 0 ] || fail "Alt+Enter run failed"
    [ "$(size_of "$alt")" = "1280 1024" ] || fail "Alt+Enter gives $(size_of "$alt")"
    ;;
memory)
    shot="$work/remembered.png"
    mkdir -p "$data"
    printf '{"width": 600, "height": 800, "fullscreen": false}' >"$data/window.json"
    run --frames 20 --screenshot 10 "$shot"
    [ $? -eq 0 ] || fail "the run with a remembered window failed"
    [ "$(size_of "$shot")" = "600 800" ] || fail "the remembered 600x800 opened as $(size_of "$shot")"
    grep -q '"width": 600' "$data/window.json" || fail "the window was not remembered on exit: $(cat "$data/window.json")"
    ls "$data" | grep -q 'window.json.tmp' && fail "a temporary file was left"
    # --window is for one run: it opens at its size and the memory keeps 600x800.
    run --window 500x700 --frames 20 --screenshot 10 "$shot"
    [ "$(size_of "$shot")" = "500 700" ] || fail "--window 500x700 opened as $(size_of "$shot")"
    grep -q '"width": 600' "$data/window.json" || fail "--window overwrote the memory"
    # A full screen is remembered and comes back.
    run --frames 30 --key F11@5
    grep -q '"fullscreen": true' "$data/window.json" || fail "fullscreen was not remembered"
    run --frames 20 --screenshot 10 "$shot"
    [ "$(size_of "$shot")" = "1280 1024" ] || fail "the remembered fullscreen opened as $(size_of "$shot")"
    # A damaged file: one warning naming it, and the default window.
    printf '{"width": 6' >"$data/window.json"
    run --frames 20 --screenshot 10 "$shot"
    [ $? -eq 0 ] || fail "a damaged window.json failed the run"
    [ "$(grep -c 'window.json' "$log")" -eq 1 ] || fail "expected one line about window.json"
    grep -q 'window.json: is not a JSON object' "$log" || fail "the warning does not say what is wrong"
    [ "$(size_of "$shot")" = "540 960" ] || fail "a damaged memory opened as $(size_of "$shot")"
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
echo "desktop_window $mode: passed"
